// The registry of embedded files and the table the packer generated for this build.
#include "platform/plat_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace {

// Checks the registry of embedded files: a name can be taken once and is matched exactly, entries
// keep their address while others are added, and clearing drops them. The tests fill one shared
// registry with PlatPack_Register and look into it through PlatPack_Find and PlatPack_Count. The
// last test walks the generated table itself, then registers it twice and reads its files back by
// name. As the registry outlives a test, the fixture empties it before each one and puts the
// built-in table back afterwards.
const uint8_t kFirst[]  = {1, 2, 3};
const uint8_t kSecond[] = {9};

// Each test starts from an empty registry and leaves it as the game starts it.
class PlatPack : public testing::Test {
protected:
    void SetUp() override { PlatPack_Clear(); }
    void TearDown() override
    {
        PlatPack_Clear();
        PlatPack_RegisterBuiltin();
    }
};

} // namespace

TEST_F(PlatPack, RegisterRefusesATakenNameAndFindIsExact)
{
    EXPECT_TRUE(PlatPack_Register("./test/pack_test/a.png", kFirst, sizeof kFirst));
    EXPECT_FALSE(PlatPack_Register("./test/pack_test/a.png", kSecond, sizeof kSecond));
    EXPECT_TRUE(PlatPack_Register("./test/pack_test/A.png", kSecond, sizeof kSecond));   // another name
    EXPECT_EQ(PlatPack_Count(), 2u);

    const PlatPackEntry* e = PlatPack_Find("./test/pack_test/a.png");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->data, kFirst);                 // the first registration stays
    EXPECT_EQ(e->size, sizeof kFirst);
    EXPECT_STREQ(e->name, "./test/pack_test/a.png");

    const PlatPackEntry* upper = PlatPack_Find("./test/pack_test/A.png");
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->data, kSecond);

    // Each of these is one small step from a registered name: other case, no leading "./", one
    // letter short, a trailing space. A lookup that tidied names or matched prefixes would fail
    // here.
    for (const char* missing : {"./test/pack_test/a.PNG", "test/pack_test/a.png", "./test/pack_test/a.pn",
                                "./test/pack_test/a.png ", ""}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(PlatPack_Find(missing), nullptr);
    }
    EXPECT_FALSE(PlatPack_Register(nullptr, kFirst, 1));
}

TEST_F(PlatPack, EntriesStayValidWhileOthersAreAdded)
{
    ASSERT_TRUE(PlatPack_Register("./test/pack_test/stable.bin", kFirst, sizeof kFirst));
    const PlatPackEntry* e = PlatPack_Find("./test/pack_test/stable.bin");
    // Enough additions to make a growing array move its storage, which would leave e dangling.
    for (int i = 0; i < 500; ++i)
        PlatPack_Register(("./test/pack_test/many_" + std::to_string(i)).c_str(), kSecond, 1);
    ASSERT_EQ(PlatPack_Find("./test/pack_test/stable.bin"), e);
    EXPECT_STREQ(e->name, "./test/pack_test/stable.bin");
}

TEST_F(PlatPack, ClearEmptiesTheRegistry)
{
    PlatPack_Register("./test/pack_test/clear.bin", kFirst, sizeof kFirst);
    PlatPack_Clear();
    EXPECT_EQ(PlatPack_Count(), 0u);
    EXPECT_EQ(PlatPack_Find("./test/pack_test/clear.bin"), nullptr);
    EXPECT_TRUE(PlatPack_Register("./test/pack_test/clear.bin", kSecond, sizeof kSecond));
}

TEST_F(PlatPack, BuiltinTableIsWellFormed)
{
    // Starts nonzero so that a call which leaves count unwritten cannot pass for an empty table.
    size_t count = 12345;
    const PlatPackEntry* entries = PlatPack_Builtin(&count);
    ASSERT_NE(entries, nullptr);
    std::set<std::string> names;
    for (size_t i = 0; i < count; ++i) {
        const PlatPackEntry& e = entries[i];
        ASSERT_NE(e.name, nullptr);
        const std::string name = e.name;
        SCOPED_TRACE(name);
        EXPECT_EQ(name.rfind("./", 0), 0u);
        for (char c : name) EXPECT_FALSE(std::isupper((unsigned char)c));
        EXPECT_TRUE(names.insert(name).second);
        ASSERT_NE(e.data, nullptr);
        EXPECT_EQ(e.data[e.size], 0);           // each embedded file is followed by a 0 byte
    }

    // registering the table twice refuses every name the second time
    EXPECT_EQ(PlatPack_RegisterBuiltin(), 0u);
    // RegisterBuiltin returns how many names were refused, so 0 means that all count entries went
    // in.
    EXPECT_EQ(PlatPack_Count(), count);
    EXPECT_EQ(PlatPack_RegisterBuiltin(), count);
    for (size_t i = 0; i < count; ++i) {
        std::string data;
        ASSERT_TRUE(PlatFile_ReadAll(std::string(PLAT_INCBIN_PREFIX) + entries[i].name, data));
        // The size excludes the 0 byte that follows the data.
        EXPECT_EQ(data.size(), entries[i].size);
    }
}
