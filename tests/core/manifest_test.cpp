// Every image the image-set loaders ask for is in the art manifest (data/art/manifest.txt) and in
// the program: same cell size and frame count, a handle the loader agrees with, masked pictures
// loaded with the mask flag, disk pictures beside the program and everything else embedded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat.h"
#include "tests/headless_pack.h"

namespace {

// The root comes from a macro set at build time, so the manifest and the tile table are found from
// any working folder. The language pictures use paths relative to the working folder instead.
std::string SourceRoot()
{
    return GLINTROW_SOURCE_DIR;
}

// The first five fields stand in the order in which a manifest line gives them after the path. The
// line number is kept only to make failure messages easy to trace.
struct ManifestRow {
    int w = 0, h = 0, frames = 0;
    std::string handle;      // corner, mid or x,y
    std::string pixels;      // alpha, opaque or mask
    int line = 0;
};

// Rows are keyed by image path. A malformed or repeated line fails the test but reading goes on,
// so one run reports all of them. Blank lines and lines holding only a comment give no row.
std::map<std::string, ManifestRow> ReadManifest()
{
    std::map<std::string, ManifestRow> rows;
    std::string text;
    EXPECT_TRUE(PlatFile_ReadAll(SourceRoot() + "/data/art/manifest.txt", text));
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        const size_t hash = line.find('#');
        // The comment is cut before the fields are split, so a path can't contain a '#'.
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream f(line);
        std::string path;
        ManifestRow r;
        if (!(f >> path)) continue;
        if (!(f >> r.w >> r.h >> r.frames >> r.handle >> r.pixels)) {
            ADD_FAILURE() << "manifest line " << n << " is not path w h frames handle pixels: " << line;
            continue;
        }
        r.line = n;
        // emplace leaves an existing row alone, so for a repeated path the first line is the one
        // the tests compare with.
        EXPECT_TRUE(rows.emplace(path, r).second) << "manifest lists " << path << " twice";
    }
    return rows;
}

// A gem strip's cell and frame count as the tile table gives them ("gem3=48,47,64,20, ...").
bool TileEntry(const std::string& table, const std::string& key, int* w, int* h, int* frames)
{
    size_t p = 0;
    // The '=' is part of the search text, so looking for gem1 doesn't stop at gem13. The
    // line-start test below rejects a key that is only the tail of a longer word.
    while ((p = table.find(key + "=", p)) != std::string::npos) {
        if (p == 0 || table[p - 1] == '\n') {
            // For the entry gem3=48,47,64,20 this gives w 48, h 47 and frames 64; the fourth
            // number is not read.
            return std::sscanf(table.c_str() + p + key.size() + 1, "%d ,%d ,%d", w, h, frames) == 3;
        }
        // Without this step find would return the same rejected position for ever.
        ++p;
    }
    return false;
}

// One call of the load hook: what was asked for and what came back, with a null img when the load
// failed.
struct Loaded {
    ImgRequest req;
    PlatImage* img;
};

// The pack is set up once for the whole suite, before its first test.
class Manifest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Test_HeadlessWithPack(); }
};

TEST_F(Manifest, LoadersAskOnlyForListedImages)
{
    const std::map<std::string, ManifestRow> manifest = ReadManifest();
    // An empty or cut-off manifest stops the test here, before any global or hook has been
    // changed.
    ASSERT_GT(manifest.size(), 100u);

    std::vector<Loaded> loads;
    // Gathered over all loaders and compared at the end, because one path may be loaded several
    // times with different handles and only one of them has to match the manifest.
    std::map<std::string, std::set<std::string>> handles_seen;    // path -> handles the loaders gave
    size_t requests = 0;
    // Checks what one loader asked for, right after it ran: a later loader may replace (and free)
    // the images of the same globals.
    auto check = [&] {
        for (const Loaded& l : loads) {
            const ImgRequest& r = l.req;
            SCOPED_TRACE(r.path);
            ++requests;
            auto it = manifest.find(r.path);
            if (it == manifest.end()) {
                ADD_FAILURE() << r.path << " is not in the manifest";
                continue;
            }
            const ManifestRow& m = it->second;
            // Only strip requests carry a cell size and a frame count. A single image's size is
            // checked further down, on the loaded picture itself.
            if (r.anim) {
                EXPECT_EQ(r.cell_w, m.w) << "cell width, manifest line " << m.line;
                EXPECT_EQ(r.cell_h, m.h) << "cell height, manifest line " << m.line;
                EXPECT_EQ(r.frames, m.frames) << "frames, manifest line " << m.line;
            } else {
                EXPECT_EQ(m.frames, 1) << "loaded as a single image, manifest line " << m.line;
            }
            // rfind from position 0 can only match at the start, so this is a prefix test.
            const bool on_disk = r.path.rfind("./resources/", 0) == 0;
            EXPECT_EQ(r.diskOnly == 1, on_disk) << "disk pictures are read from the disk only";
            if (!on_disk) {
                EXPECT_NE(PlatPack_Find(r.path), nullptr) << "not embedded";
            }
            // A request with the default flags counts as masked because the test makes
            // PLAT_IMG_MASKED the default before it runs the loaders.
            const bool masked = r.flags == PLAT_IMG_DEFAULT || (r.flags & PLAT_IMG_MASKED) != 0;
            // The check goes one way: a picture listed as alpha or opaque may also be loaded with
            // the mask flag.
            if (m.pixels == "mask") {
                EXPECT_TRUE(masked) << "a mask picture loaded without the mask flag";
            }
            if (l.img == nullptr) {
                ADD_FAILURE() << "did not load (the language pictures need the game folder as working folder)";
                continue;
            }
            EXPECT_EQ(PlatDraw_ImageWidth(l.img), r.anim ? r.cell_w : m.w);
            EXPECT_EQ(PlatDraw_ImageHeight(l.img), r.anim ? r.cell_h : m.h);
            EXPECT_EQ(PlatDraw_ImageFrames(l.img), r.anim ? r.frames : 1);
            const float hx = PlatDraw_HandleX(l.img), hy = PlatDraw_HandleY(l.img);
            const int w = PlatDraw_ImageWidth(l.img), h = PlatDraw_ImageHeight(l.img);
            // Handles are compared in whole pixels, so a 47 pixel wide cell with its handle at
            // 23.5 still counts as mid, since both sides give 23. Zero is tested first, so a tiny
            // image with handle 0,0 is a corner.
            std::string handle = std::to_string(int(hx)) + "," + std::to_string(int(hy));
            if (hx == 0 && hy == 0) handle = "corner";
            else if (int(hx) == w / 2 && int(hy) == h / 2) handle = "mid";
            handles_seen[r.path].insert(handle);
        }
        loads.clear();
    };
    Img_LoadedHook = [&](const ImgRequest& r, PlatImage* img) { loads.push_back({r, img}); };
    const std::string saved_folder = Resource_Folder;
    Resource_Folder = "./resources/default/";
    const int saved_dx = Tile_DX, saved_dy = Tile_DY;
    PlatDraw_SetMaskColor(198, 198, 52);
    PlatDraw_SetDefaultFlags(PLAT_IMG_MASKED);

    // Stderr is captured around all the loaders so that a "missing file" message from any of them
    // can be found afterwards.
    testing::internal::CaptureStderr();
    Loading_LoadLogos();
    check();
    Img_LoadGameImages();
    check();
    Img_LoadPieceImages();
    check();
    Tile_DX = Tile_DY = 64;
    Img_LoadTileImages(Tile_DX, Tile_DY);
    check();
    Tile_DX = Tile_DY = 56;
    Img_LoadTileImagesLowDef(Tile_DX, Tile_DY);
    check();
    Img_LoadDialogImages();
    Img_LoadShopImages();
    Img_LoadMiniGamesMenuBg();
    Img_LoadWinMGamesMenuBg();
    Img_LoadMahjongImages();
    check();
    // the gem strips of the tile set, as the board's tile table gives them
    std::string tiles;
    ASSERT_TRUE(PlatFile_ReadAll(SourceRoot() + "/data/images/pieces/tiles.txt", tiles));
    std::vector<PlatImage*> gems;
    for (int i = 0; i < 14; ++i) {
        int w = 56, h = 56, frames = 32;    // the tile set's defaults for a missing entry
        // The result is ignored on purpose of the defaults above: a gem without an entry keeps 56,
        // 56 and 32.
        TileEntry(tiles, "gem" + std::to_string(i), &w, &h, &frames);
        gems.push_back(Img_LoadPieceAnim("gem", i, w, h, frames));
    }
    check();
    const std::string err = testing::internal::GetCapturedStderr();
    Img_LoadedHook = nullptr;
    Tile_DX = saved_dx;
    Tile_DY = saved_dy;
    Resource_Folder = saved_folder;

    EXPECT_EQ(err.find("missing file"), std::string::npos) << err.substr(0, 2000);
    // Without this the test would pass if the hook were hardly ever called, as there would be
    // nothing to compare.
    EXPECT_GT(requests, 200u);
    for (const auto& [path, seen] : handles_seen) {
        // at() can't throw here, because check() records a handle only after it has found the path
        // in the manifest.
        const std::string want = manifest.at(path).handle;
        EXPECT_TRUE(seen.count(want)) << path << ": the manifest says " << want << ", the loaders give "
                                      << *seen.begin();
    }
    // The test holds these strips itself, so it frees them, after the last check that reads them.
    for (PlatImage* g : gems) {
        EXPECT_NE(g, nullptr);
        PlatDraw_FreeImage(g);
    }
}

// The language pictures are read from the language folder beside the program.
TEST_F(Manifest, LanguagePicturesAreBesideTheProgram)
{
    for (const char* name : {"fx_txt_you.png", "fx_txt_win.png", "fx_txt_you2.png", "fx_txt_lose.png"}) {
        const std::string path = std::string("./resources/default/") + name;
        EXPECT_EQ(ReadManifest().count(path), 1u) << path;
        EXPECT_TRUE(PlatFile_Exists(path)) << path << " (run from the game folder)";
    }
}

} // namespace
