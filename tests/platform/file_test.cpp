// Files, folders, the atomic writes and the little-endian streams.
#include "platform/plat_file.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Gives a test its own folder under /tmp and removes it with everything inside when the object
// goes out of scope. That includes the early return of a failed ASSERT, so tests can stop half way
// without leaving files behind.
struct TempDir {
    std::string path;
    TempDir()
    {
        // mkdtemp overwrites the six X's in place with a unique suffix, so the template has to be
        // a writable array and not a pointer to a literal.
        char tmpl[] = "/tmp/glintrow_file_test_XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// A failed read is reported with the path but doesn't stop the test, because EXPECT is non-fatal.
// The caller then compares whatever the string holds.
std::string ReadText(const std::string& path)
{
    std::string s;
    EXPECT_TRUE(PlatFile_ReadAll(path, s)) << path;
    return s;
}

// Lists folders and hidden files too, so a temporary file left beside a saved one would show up.
// Sorting is needed because directory_iterator gives no fixed order.
std::vector<std::string> FolderEntries(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// ---- streams -------------------------------------------------------------------------------

TEST(PlatStream, EveryTypeRoundTripsLittleEndian)
{
    TempDir dir;
    PlatWriteStream w;
    // Four different byte values, so any swap of the byte order changes the result. The negative,
    // extreme and fractional values that follow exercise the sign bits and the full widths.
    w.WriteInt(0x01020304);
    w.WriteInt(INT32_MIN);
    w.WriteShort(-2);
    w.WriteShort(0x0a0b);
    w.WriteByte(0xfe);
    w.WriteLong(0x0102030405060708ll);
    w.WriteLong(INT64_MIN);
    w.WriteFloat(-1.5f);
    w.WriteFloat(FLT_MAX);
    w.WriteDouble(3.141592653589793);
    w.WriteDouble(-0.0);
    // The length is given explicitly because the first byte is a NUL, which would end a C string
    // at once.
    w.WriteBytes("\x00\x01\x02", 3);
    w.WriteString("text");
    ASSERT_TRUE(w.Commit(dir / "all.bin"));

    // the byte order on disk is fixed whatever the machine
    std::string bytes = ReadText(dir / "all.bin");
    // The terms follow the order of the writes and add up to 60. The last two, 3 and 4, show that
    // neither raw bytes nor strings get a length prefix or a terminator.
    ASSERT_EQ(bytes.size(), 4u + 4 + 2 + 2 + 1 + 8 + 8 + 4 + 4 + 8 + 8 + 3 + 4);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
    // The long starts at offset 13, after 4 + 4 + 2 + 2 + 1 bytes. A new write placed before it
    // would move this offset.
    EXPECT_EQ(bytes.substr(13, 8), std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8));

    PlatReadStream r;
    ASSERT_TRUE(r.Open(dir / "all.bin"));
    // The file holds no type marks, so the reads must repeat the order and widths of the writes
    // exactly.
    EXPECT_EQ(r.ReadInt(), 0x01020304);
    EXPECT_EQ(r.ReadInt(), INT32_MIN);
    EXPECT_EQ(r.ReadShort(), -2);
    EXPECT_EQ(r.ReadShort(), 0x0a0b);
    // The byte comes back unsigned, as 254 and not -2, unlike the short above.
    EXPECT_EQ(r.ReadByte(), 0xfe);
    EXPECT_EQ(r.ReadLong(), 0x0102030405060708ll);
    EXPECT_EQ(r.ReadLong(), INT64_MIN);
    EXPECT_EQ(r.ReadFloat(), -1.5f);
    EXPECT_EQ(r.ReadFloat(), FLT_MAX);
    EXPECT_EQ(r.ReadDouble(), 3.141592653589793);
    double negzero = r.ReadDouble();
    // -0.0 == 0.0 is true, so the comparison alone would accept a lost sign; signbit tells the two
    // apart.
    EXPECT_TRUE(negzero == 0.0 && std::signbit(negzero));
    char raw[3];
    EXPECT_TRUE(r.ReadBytes(raw, 3));
    EXPECT_EQ(std::string(raw, 3), std::string("\x00\x01\x02", 3));
    EXPECT_EQ(r.ReadString(4), "text");
    // Eof is already true once the last byte is consumed. It doesn't need a failed read first,
    // which is why Failed is still false here.
    EXPECT_TRUE(r.Eof());
    EXPECT_FALSE(r.Failed());
}

TEST(PlatStream, ReadsPastTheEndGiveZeroAndFail)
{
    // each read finds fewer bytes than it needs: 0, the error flag, and the position at the end
    struct Case {
        const char* what;
        size_t      have;
        // Lambdas without captures convert to this plain function pointer. Returning double lets
        // one table cover all the types, and only a comparison with zero is made on the result.
        double      (*read)(PlatReadStream&);
    };
    const Case cases[] = {
        {"int",    3, [](PlatReadStream& r) { return (double)r.ReadInt(); }},
        {"short",  1, [](PlatReadStream& r) { return (double)r.ReadShort(); }},
        {"byte",   0, [](PlatReadStream& r) { return (double)r.ReadByte(); }},
        {"long",   7, [](PlatReadStream& r) { return (double)r.ReadLong(); }},
        {"float",  2, [](PlatReadStream& r) { return (double)r.ReadFloat(); }},
        {"double", 5, [](PlatReadStream& r) { return r.ReadDouble(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filling with 0xff makes a partly assembled value nonzero: an int built from the 3 bytes
        // present could not pass as 0.
        std::vector<uint8_t> heap(c.have, 0xff);      // exact size, so a stray read shows under ASan
        PlatReadStream r;
        r.OpenMemory(heap.data(), heap.size());
        EXPECT_EQ(c.read(r), 0.0);
        EXPECT_TRUE(r.Failed());
        EXPECT_TRUE(r.Eof());
        // The short tail is consumed, not left in place, so a loop that runs until Eof can't get
        // stuck on it.
        EXPECT_EQ(r.Pos(), c.have);
    }

    PlatReadStream r;
    r.OpenMemory("abc", 3);
    char dst[8];
    // The 'x' fill proves that the failed read clears the whole destination. Even the three bytes
    // that were available are not handed over, so the caller sees eight zeros and never a mix.
    std::memset(dst, 'x', sizeof dst);
    EXPECT_FALSE(r.ReadBytes(dst, sizeof dst));
    EXPECT_EQ(std::string(dst, sizeof dst), std::string(8, '\0'));
    r.Seek(1);
    // SIZE_MAX also tests the bounds arithmetic: position 1 plus SIZE_MAX wraps to 0, which would
    // look like a valid end.
    EXPECT_EQ(r.ReadString(SIZE_MAX), "bc");      // a short string read keeps what is there
    EXPECT_TRUE(r.Failed());
}

TEST(PlatStream, ReadingIntsUntilEofEndsOnAnOddTail)
{
    PlatReadStream r;
    r.OpenMemory("\x01\x00\x00\x00\x02\x00", 6);
    int reads = 0;
    // The first read takes bytes 0 to 3; the second finds only two, fails and moves to the end,
    // giving 2 reads. The cap of 10 stops the test from hanging if a failed read ever stopped
    // moving the position.
    while (!r.Eof() && reads < 10) {
        r.ReadInt();
        ++reads;
    }
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(r.Failed());
}

TEST(PlatStream, SeekAndSkipRefusePastTheEnd)
{
    PlatReadStream r;
    r.OpenMemory("0123456789", 10);
    EXPECT_TRUE(r.Seek(4));
    EXPECT_FALSE(r.Seek(11));
    EXPECT_EQ(r.Pos(), 4u);
    // 4 + 7 = 11 is one past the size, so the skip is refused whole and the position stays at 4,
    // not moved to the end.
    EXPECT_FALSE(r.Skip(7));
    // 4 + SIZE_MAX wraps round to 3, which a check done by adding would accept as in range.
    EXPECT_FALSE(r.Skip(SIZE_MAX));
    EXPECT_EQ(r.Pos(), 4u);
    EXPECT_TRUE(r.Skip(6));
    EXPECT_TRUE(r.Eof());
    // The size itself is a valid position, the one where Eof holds. Refused moves don't raise the
    // error flag, as the last check shows.
    EXPECT_TRUE(r.Seek(10));
    EXPECT_FALSE(r.Failed());
}

TEST(PlatStream, ReadLineTakesLfAndCrLf)
{
    struct Case {
        std::string              text;
        std::vector<std::string> lines;
    };
    // A CR is dropped only at the end of a line, including a last line without LF, and kept inside
    // one. A final LF closes its line without opening another, so "\n" gives one empty line and
    // not two.
    const Case cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"one\r\n\r\ntwo\r\n", {"one", "", "two"}},
        {"last\r", {"last"}},
        {"in\rside\n", {"in\rside"}},
        {"\n", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlatReadStream r;
        r.OpenMemory(c.text.data(), c.text.size());
        std::vector<std::string> got;
        while (!r.Eof()) got.push_back(r.ReadLine());
        EXPECT_EQ(got, c.lines);
        EXPECT_FALSE(r.Failed());
        // At the end ReadLine returns the same empty string as for a blank line. Only Eof
        // beforehand or Failed afterwards tells them apart.
        EXPECT_EQ(r.ReadLine(), "");
        EXPECT_TRUE(r.Failed());
    }
}

TEST(PlatStream, WriteStreamSeeksBackAndOverwrites)
{
    PlatWriteStream w;
    w.WriteInt(0);                 // a count filled in once known
    w.WriteString("abcdef");
    w.Seek(0);
    w.WriteInt(6);
    // The second int replaces the four placeholder bytes, so the size stays 4 + 6 = 10 while the
    // position drops back to 4.
    EXPECT_EQ(w.Size(), 10u);
    EXPECT_EQ(w.Pos(), 4u);
    // Offset 8 is the 'e': four bytes of int, then "abcd". XYZ replaces "ef" and adds the Z,
    // making 11 bytes.
    w.Seek(8);
    w.WriteString("XYZ");          // runs over the end: overwrites two bytes and appends one
    // The literal is split in two because a hex escape takes every hex digit that follows; joined,
    // "\x00abcd" would be read as one oversized character.
    EXPECT_EQ(w.Data(), std::string("\x06\x00\x00\x00" "abcdXYZ", 11));
    w.Seek(1000);                  // past the end goes to the end
    EXPECT_EQ(w.Pos(), 11u);
    w.WriteByte('!');
    EXPECT_EQ(w.Size(), 12u);
}

TEST(PlatStream, OpenMissingFileFails)
{
    PlatReadStream r;
    EXPECT_FALSE(r.Open("/nonexistent/glintrow/file.bin"));
    EXPECT_FALSE(r.IsOpen());
    EXPECT_FALSE(r.Open("incbin::./no/such/embedded.file"));
    // A stream with nothing open reads like one at its end: zero and the error flag, so callers
    // that ignore the result of Open still get defined values.
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_TRUE(r.Failed());
}

// ---- whole files and the atomic write ------------------------------------------------------

TEST(PlatFile, WriteAllReplacesAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const std::string path = dir / "save.dat";
    ASSERT_TRUE(PlatFile_WriteAll(path, "first"));
    // The mode is set between the two writes so that the second one has something to preserve when
    // it replaces the file.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // 6 letters, the NUL and 8 more characters make 15. Without the explicit length the string
    // would stop at "second".
    ASSERT_TRUE(PlatFile_WriteAll(path, std::string("second\0with nul", 15)));
    EXPECT_EQ(ReadText(path), std::string("second\0with nul", 15));
    EXPECT_EQ(PlatFile_Size(path), 15);
    EXPECT_EQ(FolderEntries(dir.path), std::vector<std::string>{"save.dat"});
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);           // the replaced file keeps its mode
}

TEST(PlatFile, FailedWriteLeavesTheOldFileWhole)
{
    // the file size limit makes the write fail part way, even for root
    TempDir dir;
    const std::string path = dir / "save.dat";
    ASSERT_TRUE(PlatFile_WriteAll(path, "old contents"));

    struct rlimit old_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write return an error instead, which is the case under test.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_limit;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be
    // restored without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 100000 bytes cannot fit under 4096. Results are kept in bools and checked after the limit is
    // restored, because the limit covers the whole process and a fatal check here would leave it
    // in force for later tests.
    bool wrote = PlatFile_WriteAll(path, std::string(100000, 'n'));
    PlatWriteStream w;
    w.WriteString(std::string(100000, 'w'));
    bool committed = w.Commit(path);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(wrote);
    EXPECT_FALSE(committed);
    EXPECT_EQ(ReadText(path), "old contents");
    EXPECT_EQ(FolderEntries(dir.path), std::vector<std::string>{"save.dat"});
}

TEST(PlatFile, WritesThatCannotHappenFail)
{
    TempDir dir;
    ASSERT_TRUE(PlatFile_WriteAll(dir / "plain", "x"));
    ASSERT_TRUE(PlatFile_MakeDir(dir / "folder"));
    // The parent of this path is a regular file, so there is no folder to create anything in.
    EXPECT_FALSE(PlatFile_WriteAll(dir / "plain/under_a_file.dat", "y"));
    EXPECT_FALSE(PlatFile_WriteAll(dir / "folder", "y"));          // a folder is not replaced
    EXPECT_FALSE(PlatFile_WriteAll("", "y"));
    EXPECT_TRUE(PlatFile_IsDir(dir / "folder"));
    EXPECT_EQ(ReadText(dir / "plain"), "x");
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(FolderEntries(dir.path), (std::vector<std::string>{"folder", "plain"}));
}

TEST(PlatFile, FoldersListCopyAndDelete)
{
    TempDir dir;
    const std::string deep = dir / "a/b/c";
    // Neither a nor a/b exists yet, so one call has to create the missing parents as well.
    EXPECT_TRUE(PlatFile_MakeDir(deep));
    EXPECT_TRUE(PlatFile_MakeDir(deep));           // already there
    EXPECT_TRUE(PlatFile_IsDir(deep));
    EXPECT_FALSE(PlatFile_Exists(deep));           // a folder is not a file
    EXPECT_EQ(PlatFile_Size(deep), -1);
    std::string out = "untouched";
    EXPECT_FALSE(PlatFile_ReadAll(deep, out));
    // A failed read leaves the caller's string alone instead of clearing it.
    EXPECT_EQ(out, "untouched");

    ASSERT_TRUE(PlatFile_WriteAll(dir / "a/zeta.txt", "z"));
    ASSERT_TRUE(PlatFile_WriteAll(dir / "a/Alpha.txt", "A"));
    ASSERT_TRUE(PlatFile_WriteAll(dir / "a/beta.txt", "b"));
    // The list is sorted and holds files only: the subfolder b also sits in a but is not reported.
    EXPECT_EQ(PlatFile_List(dir / "a"), (std::vector<std::string>{"Alpha.txt", "beta.txt", "zeta.txt"}));
    EXPECT_TRUE(PlatFile_List(dir / "missing").empty());

    EXPECT_TRUE(PlatFile_Copy(dir / "a/beta.txt", dir / "a/b/copy.txt"));
    EXPECT_EQ(ReadText(dir / "a/b/copy.txt"), "b");
    // A missing source must fail before the destination is touched; the earlier copy still reads
    // "b" afterwards.
    EXPECT_FALSE(PlatFile_Copy(dir / "a/none.txt", dir / "a/b/copy.txt"));
    EXPECT_EQ(ReadText(dir / "a/b/copy.txt"), "b");

    EXPECT_TRUE(PlatFile_Delete(dir / "a/zeta.txt"));
    EXPECT_FALSE(PlatFile_Exists(dir / "a/zeta.txt"));
    EXPECT_FALSE(PlatFile_Delete(dir / "a/zeta.txt"));
    EXPECT_FALSE(PlatFile_MakeDir(dir / "a/beta.txt/sub"));
}

// ---- embedded files ------------------------------------------------------------------------

TEST(PlatFile, IncbinPathsReadTheEmbeddedFiles)
{
    // Static storage keeps the bytes valid after the test returns, and nothing here takes the
    // registration back.
    static const uint8_t bytes[] = {'e', 'm', 'b', '\0', 'd'};
    // The name is registered without the incbin:: prefix, but with its "./". Lookups add the
    // prefix and must match the rest exactly, case included.
    PlatPack_Register("./test/file_test/data.bin", bytes, sizeof bytes);

    std::string out;
    ASSERT_TRUE(PlatFile_ReadAll("incbin::./test/file_test/data.bin", out));
    EXPECT_EQ(out, std::string("emb\0d", 5));
    EXPECT_TRUE(PlatFile_Exists("incbin::./test/file_test/data.bin"));
    EXPECT_EQ(PlatFile_Size("incbin::./test/file_test/data.bin"), 5);

    PlatReadStream r;
    ASSERT_TRUE(r.Open("incbin::./test/file_test/data.bin"));
    EXPECT_EQ(r.ReadString(3), "emb");

    // missing names are an ordinary "not found": other case, no "./", the prefix alone
    for (const char* missing : {"incbin::./TEST/file_test/data.bin", "incbin::test/file_test/data.bin",
                                "incbin::", "incbin::./test/file_test/data.bin/"}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(PlatFile_Exists(missing));
        EXPECT_EQ(PlatFile_Size(missing), -1);
        EXPECT_FALSE(PlatFile_ReadAll(missing, out));
    }

    // the embedded files are never written, deleted or made into folders
    EXPECT_FALSE(PlatFile_WriteAll("incbin::./test/file_test/data.bin", "new"));
    EXPECT_FALSE(PlatFile_WriteAll("incbin::./test/file_test/other.bin", "new"));
    EXPECT_FALSE(PlatFile_Delete("incbin::./test/file_test/data.bin"));
    EXPECT_FALSE(PlatFile_MakeDir("incbin::./test/file_test"));
    ASSERT_TRUE(PlatFile_ReadAll("incbin::./test/file_test/data.bin", out));
    EXPECT_EQ(out.size(), 5u);

    TempDir dir;
    // Copying out is allowed because the pack is only read; the destination is an ordinary disk
    // path.
    EXPECT_TRUE(PlatFile_Copy("incbin::./test/file_test/data.bin", dir / "copy.bin"));
    EXPECT_EQ(ReadText(dir / "copy.bin"), std::string("emb\0d", 5));
}

TEST(PlatFile, DiskPathIsNotLookedUpInThePack)
{
    static const uint8_t bytes[] = {'x'};
    PlatPack_Register("./test/file_test/only_embedded.txt", bytes, sizeof bytes);
    // The prefix alone selects the pack. Without it the same name is looked for on disk, relative
    // to the working folder, even though it has just been registered.
    EXPECT_FALSE(PlatFile_Exists("./test/file_test/only_embedded.txt"));
}
