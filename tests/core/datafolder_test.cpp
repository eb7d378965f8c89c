// The data folder's place and creation, and the BMP export of the wallpapers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/core.h"
#include "flow/flow.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvGuard {
public:
    // A null value removes the variable, while an empty string leaves it set but empty; the tests
    // use both states as different cases.
    void Set(const char* name, const char* value)
    {
        // The old value has to be recorded before setenv or unsetenv touches it, otherwise the
        // destructor would put back the test's own value.
        Save(name);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard()
    {
        // Variables that were absent before the test are removed again instead of being left as
        // empty strings.
        for (auto& [name, old] : saved_)
            if (old.first)
                setenv(name.c_str(), old.second.c_str(), 1);
            else
                unsetenv(name.c_str());
    }
private:
    void Save(const char* name)
    {
        // Only the first Set of a name records anything. A loop that sets HOME six times still
        // gets back the value from before the test, not the one from its fifth round.
        for (auto& s : saved_)
            if (s.first == name)
                return;
        const char* v = std::getenv(name);
        // The bool keeps "not set" apart from "set to nothing". The text is copied because the
        // environment may change under the pointer from getenv, and a std::string can't be built
        // from null.
        saved_.push_back({ name, { v != nullptr, v ? v : "" } });
    }
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_;
};

// Gives each test an empty folder of its own and puts the global Data_Folder back afterwards, so
// tests may point it anywhere.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The seed is 0 unless the tests are shuffled, so repeated runs usually arrive at the same
        // name. That is why leftovers are deleted before the folder is made.
        tmp = fs::temp_directory_path() /
              ("glintrow_df_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(tmp);
        fs::create_directories(tmp);
        saved_folder = Data_Folder;
    }
    void TearDown() override
    {
        Data_Folder = saved_folder;
        fs::remove_all(tmp);
    }
    fs::path tmp;
    std::string saved_folder;
    // As a member it is destroyed with the fixture, after TearDown, so the environment is restored
    // even when an ASSERT leaves the test early.
    EnvGuard env;
};

TEST_F(DataFolderTest, PathFromTheEnvironment)
{
    struct Case { const char* data_dir; const char* xdg; const char* home; std::string want; };
    // The rows fix the order of choice: GLINTROW_DATA_DIR is used as it stands minus trailing
    // slashes, then XDG_DATA_HOME, then HOME, the last two with the game's folder appended. An
    // empty variable counts as unset, and a relative XDG_DATA_HOME is passed over.
    const Case cases[] = {
        { "/srv/saves", "/x", "/home/a", "/srv/saves" },
        { "/srv/saves//", nullptr, nullptr, "/srv/saves" },
        { nullptr, "/xdg/data", "/home/a", "/xdg/data/Glintrow Frostdale" },
        { "", "/xdg/data", "/home/a", "/xdg/data/Glintrow Frostdale" },
        { nullptr, nullptr, "/home/a", "/home/a/.local/share/Glintrow Frostdale" },
        { nullptr, "relative/ignored", "/home/a", "/home/a/.local/share/Glintrow Frostdale" },
    };
    for (const Case& c : cases) {
        // All three are set or cleared in every round, so neither the previous row nor the
        // machine's own environment can decide the result.
        env.Set("GLINTROW_DATA_DIR", c.data_dir);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        std::string error;
        EXPECT_EQ(DataFolder_Path(&error), c.want);
        EXPECT_EQ(error, "");
    }
}

TEST_F(DataFolderTest, NoHomeOrTheRootIsAnErrorNeverAnEmptyFolder)
{
    // A path of slashes alone names the root, which has to be refused just like having no folder
    // at all.
    for (const char* data_dir : { (const char*)nullptr, "/", "///" }) {
        env.Set("GLINTROW_DATA_DIR", data_dir);
        env.Set("XDG_DATA_HOME", nullptr);
        env.Set("HOME", nullptr);
        // A marker value, set afresh each round, shows that a failed DataFolder_Make leaves the
        // global alone.
        Data_Folder = "/kept";
        std::string error;
        EXPECT_FALSE(DataFolder_Make(&error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Data_Folder, "/kept");
    }
}

TEST_F(DataFolderTest, AnUnusableHomeIsNamedForWhatIsWrongWithIt)
{
    struct Case { const char* home; const char* said; };
    const Case cases[] = {
        { nullptr, "neither XDG_DATA_HOME nor HOME is set" },
        { "", "HOME is empty" },
        { "home/ann", "HOME=\"home/ann\" is not an absolute folder" },
    };
    for (const Case& c : cases) {
        env.Set("GLINTROW_DATA_DIR", nullptr);
        env.Set("XDG_DATA_HOME", nullptr);
        env.Set("HOME", c.home);
        std::string error;
        EXPECT_EQ(DataFolder_Path(&error), "");
        // Only a part of the message is matched, so text around the reason may change freely.
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
}

TEST_F(DataFolderTest, MakesTheFolderUnderXdgDataHome)
{
    env.Set("GLINTROW_DATA_DIR", nullptr);
    // The temporary path lives until the end of this statement, and setenv copies the text.
    // Neither "xdg" nor the folder below it exists yet, so both levels must be created.
    env.Set("XDG_DATA_HOME", (tmp / "xdg").c_str());
    std::string error;
    ASSERT_TRUE(DataFolder_Make(&error)) << error;
    EXPECT_EQ(Data_Folder, (tmp / "xdg" / "Glintrow Frostdale").string());
    EXPECT_TRUE(fs::is_directory(Data_Folder));
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeStopsTheGame)
{
    // A plain file in the parent's place makes creation fail even for root, whom permission bits
    // would not stop.
    const fs::path file = tmp / "a_file";
    ASSERT_TRUE(PlatFile_WriteAll(file.string(), "x"));
    const std::string blocked = (file / "saves").string();   // under a file: never creatable
    env.Set("GLINTROW_DATA_DIR", blocked.c_str());

    Data_Folder = "/kept";
    std::string error;
    EXPECT_FALSE(DataFolder_Make(&error));
    EXPECT_EQ(error, "can't create save directory : " + blocked);
    EXPECT_EQ(Data_Folder, "/kept");

    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // In the threadsafe style the child process runs the fixture and this body again up to this
    // statement, so the setup above must be repeatable. The exit happens in the child, and its
    // stderr is matched against the text.
    EXPECT_EXIT(GetAppDataFolder(), ::testing::ExitedWithCode(1), "can't create save directory");
}

TEST_F(DataFolderTest, AFolderThatCannotBeWrittenStopsTheGame)
{
    // /proc is a folder no user, root included, can make files in
    env.Set("GLINTROW_DATA_DIR", "/proc");
    Data_Folder = "/kept";
    std::string error;
    EXPECT_FALSE(DataFolder_Make(&error));
    // The folder already exists, so creation is no obstacle and the separate write check has to
    // report the failure, with its own message.
    EXPECT_EQ(error, "can't write to save directory : /proc");
    EXPECT_EQ(Data_Folder, "/kept");
}

TEST_F(DataFolderTest, StartUpRemovesWhatKilledWritesLeftBehind)
{
    env.Set("GLINTROW_DATA_DIR", tmp.c_str());
    fs::create_directories(tmp / "player0");
    // A stale name is a non-empty file name, then ".tmp", then six letters or digits. Four
    // characters after ".tmp", or nothing before it, must be kept. The player0 row shows that
    // subfolders are cleaned too.
    const struct { const char* name; bool stale; } files[] = {
        { "config.txt.tmpA1b2C3", true },
        { "player0/match.mtc.tmpzz99QQ", true },
        { "config.txt", false },
        { "notes.tmp", false },               // not a name a write makes
        { "config.txt.tmpA1b2", false },
        { ".tmpA1b2C3", false },
    };
    for (const auto& f : files) ASSERT_TRUE(PlatFile_WriteAll((tmp / f.name).string(), "x"));
    GetAppDataFolder();
    for (const auto& f : files) EXPECT_EQ(fs::exists(tmp / f.name), !f.stale) << f.name;
}

// Reads a little-endian field of the exported bytes.
int32_t Le32(const std::string& b, size_t at)
{
    // The uint8_t casts stop bytes from 0x80 up being sign-extended into the higher bits. The top
    // byte is widened to uint32_t because shifting it by 24 as an int could overflow.
    return (int32_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8 | (uint8_t)b[at + 2] << 16 |
                     (uint32_t)(uint8_t)b[at + 3] << 24);
}
int Le16(const std::string& b, size_t at) { return (uint8_t)b[at] | (uint8_t)b[at + 1] << 8; }

// The rows differ in every channel, so a test can tell both row order and byte order from single
// bytes. The caller frees the image.
PlatImage* TwoRowImage(int w)
{
    PlatPixmap pm;
    pm.w = w;
    pm.h = 2;
    pm.px.assign((size_t)w * 2, 0);
    for (int x = 0; x < w; ++x) {
        pm.px[x] = 0xFF102030u;             // top row: r 0x10, g 0x20, b 0x30
        pm.px[(size_t)w + x] = 0xFFA0B0C0u; // bottom row
    }
    return PlatDraw_ImageFromPixmap(pm, 0);
}

TEST(ImgToBmp, WideImageHasPaddedRowsBottomUp)
{
    PlatImage* img = TwoRowImage(1366);
    ASSERT_NE(img, nullptr);
    PlatWriteStream out;
    ASSERT_EQ(Img_ToBmp(img, out), 1);
    const std::string& b = out.Data();

    // 1366 pixels of 3 bytes make 4098, rounded up to the next multiple of four: 4100.
    EXPECT_EQ(Bmp_RowPitch(1366), 4100);
    ASSERT_EQ(b.size(), 54u + 4100u * 2u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(Le32(b, 2), 54 + 4100 * 2);   // file size
    EXPECT_EQ(Le32(b, 6), 0);
    EXPECT_EQ(Le32(b, 10), 54);             // pixels offset
    EXPECT_EQ(Le32(b, 14), 40);
    EXPECT_EQ(Le32(b, 18), 1366);
    EXPECT_EQ(Le32(b, 22), 2);              // positive: bottom-up
    EXPECT_EQ(Le16(b, 26), 1);
    EXPECT_EQ(Le16(b, 28), 24);
    EXPECT_EQ(Le32(b, 30), 0);
    EXPECT_EQ(Le32(b, 34), 4100 * 2);
    // Pixels per metre, about 72 to the inch.
    EXPECT_EQ(Le32(b, 38), 2835);
    EXPECT_EQ(Le32(b, 42), 2835);
    EXPECT_EQ(Le32(b, 46), 0);
    EXPECT_EQ(Le32(b, 50), 0);

    // first stored row is the picture's bottom row, blue-green-red, then two padding bytes
    EXPECT_EQ((uint8_t)b[54], 0xC0);
    EXPECT_EQ((uint8_t)b[55], 0xB0);
    EXPECT_EQ((uint8_t)b[56], 0xA0);
    EXPECT_EQ((uint8_t)b[54 + 4098], 0);
    EXPECT_EQ((uint8_t)b[54 + 4099], 0);
    EXPECT_EQ((uint8_t)b[54 + 4100], 0x30);
    EXPECT_EQ((uint8_t)b[54 + 4100 + 2], 0x10);
    // Red of the last pixel in the top row: 3 * 1365 + 2 = 4097, the last byte before the padding.
    EXPECT_EQ((uint8_t)b[54 + 4100 + 3 * 1365 + 2], 0x10);
    PlatDraw_FreeImage(img);
}

TEST(ImgToBmp, NoImageWritesNothing)
{
    PlatWriteStream out;
    EXPECT_EQ(Img_ToBmp(nullptr, out), 0);
    EXPECT_EQ(out.Size(), 0u);
}

TEST_F(DataFolderTest, WallpaperIsWrittenOnceAndACutFileIsWrittenAgain)
{
    Data_Folder = tmp.string();
    PlatImage* saved_preview = Wallpaper_PreviewImg;
    Wallpaper_PreviewImg = TwoRowImage(3);
    const std::string path = Wallpaper_Path(4);
    EXPECT_EQ(path, tmp.string() + "/wallpaper_4.bmp");

    Wallpaper_Create(4);
    // Three pixels take 9 bytes, padded to 12, so the whole file is 54 + 24 = 78 bytes.
    EXPECT_EQ(PlatFile_Size(path), 54 + 12 * 2);
    // a whole file is left as it is, even with other pixels
    std::string bytes;
    ASSERT_TRUE(PlatFile_ReadAll(path, bytes));
    // Changes the first pixel byte from 0xC0 without changing the size, so a rewrite would show up
    // as 0xC0 again.
    bytes[54] = 0x7F;
    ASSERT_TRUE(PlatFile_WriteAll(path, bytes));
    Wallpaper_Create(4);
    ASSERT_TRUE(PlatFile_ReadAll(path, bytes));
    EXPECT_EQ((uint8_t)bytes[54], 0x7F);
    // a cut one is not
    ASSERT_TRUE(PlatFile_WriteAll(path, bytes.substr(0, 30)));
    // With 30 bytes not even the header is complete, so the file must be written anew at its full
    // 78 bytes.
    Wallpaper_Create(4);
    EXPECT_EQ(PlatFile_Size(path), 54 + 12 * 2);

    // The test's own image is freed before the saved pointer goes back; the other way round would
    // free the program's preview.
    PlatDraw_FreeImage(Wallpaper_PreviewImg);
    Wallpaper_PreviewImg = saved_preview;
}

TEST(WallpaperSet, IsNotSupportedHere)
{
    EXPECT_FALSE(Wallpaper_Set("/tmp/wallpaper_0.bmp"));
}

} // namespace
