// platform/plat_file.h — files, folders, little-endian streams and the embedded-file pack.
// A path that starts with "incbin::" names an embedded file (exact, case-sensitive name after the
// prefix); any other path is a disk path. Every write goes to a temporary file that is renamed into
// place, so a crash never leaves a half-written file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* PLAT_INCBIN_PREFIX = "incbin::";

// ---- embedded files ------------------------------------------------------------------------
struct PlatPackEntry {
    const char*    name;     // "./images/gui/dlgs/btnshop_default.png": lower case, starts with "./"
    const uint8_t* data;
    size_t         size;
};

// The entries the build packed into the program (generated; empty in programs built without data).
const PlatPackEntry* PlatPack_Builtin(size_t* count);

bool                 PlatPack_Register(const char* name, const uint8_t* data, size_t size); // false: name taken
const PlatPackEntry* PlatPack_Find(const std::string& name);   // exact name; nullptr when absent
size_t               PlatPack_Count();
void                 PlatPack_Clear();                          // tests only

// Registers every packed entry (start-up calls it once, before any "incbin::" read). Inline so the
// platform library itself never needs the generated table. Returns the number of names refused.
inline size_t PlatPack_RegisterBuiltin()
{
    size_t count = 0, refused = 0;
    const PlatPackEntry* entries = PlatPack_Builtin(&count);
    for (size_t i = 0; i < count; ++i)
        if (!PlatPack_Register(entries[i].name, entries[i].data, entries[i].size)) ++refused;
    return refused;
}

// ---- whole files ---------------------------------------------------------------------------
bool    PlatFile_Exists(const std::string& path);               // embedded or disk file
int64_t PlatFile_Size(const std::string& path);                 // -1 when absent
bool    PlatFile_ReadAll(const std::string& path, std::string& out);        // false when absent
bool    PlatFile_WriteAll(const std::string& path, const std::string& data); // temp + rename
bool    PlatFile_IsDir(const std::string& path);
bool    PlatFile_MakeDir(const std::string& path);              // with parents; true if it exists
bool    PlatFile_CanWriteIn(const std::string& dir);            // a file can be made there now
bool    PlatFile_Delete(const std::string& path);
bool    PlatFile_Copy(const std::string& from, const std::string& to);
// A disk folder and everything in it into to (made when missing, files overwritten); false when
// the source is no folder or any file or folder could not be copied (the rest is still copied).
bool    PlatFile_CopyDir(const std::string& from, const std::string& to);
std::vector<std::string> PlatFile_List(const std::string& dir); // file names only, sorted
std::vector<std::string> PlatFile_ListDirs(const std::string& dir);   // folder names only, sorted
// A disk folder and everything in it (symbolic links are removed, not followed); true when gone.
bool    PlatFile_DeleteTree(const std::string& path);

// ---- the game's own folder ---------------------------------------------------------------
// The game's disk folders ("./resources/...", "./sounds/...") sit beside the program. Once the
// program has named its folder and those folders, a read of "./<one of them>/..." is taken from
// there whatever the working directory; every other path, and every write, is left as it is.
std::string PlatFile_ProgramFolder();                           // folder of the running program; "" when unknown
// shared: folders ("images") whose files are read from the game's folder when they are there, and
// from the working directory otherwise.
void        PlatFile_SetGameFolder(const std::string& folder, const std::vector<std::string>& subfolders,
                                   const std::vector<std::string>& shared = {});
std::string PlatFile_Resolve(const std::string& path);          // the disk path a read of path opens
const PlatPackEntry* PlatFile_EmbeddedEntry(const std::string& path);   // an "incbin::" path's entry, else nullptr
int         PlatFile_RemoveStaleTemps(const std::string& dir);  // leftovers of killed writes; returns how many

// ---- little-endian streams -----------------------------------------------------------------
// A read stream holds the whole file in memory; reads past the end return 0 and set the error flag.
class PlatReadStream {
public:
    bool        Open(const std::string& path);                  // false when the file is absent
    void        OpenMemory(const void* data, size_t size);
    bool        IsOpen() const { return open_; }
    bool        Failed() const { return failed_; }              // a read ran past the end
    size_t      Size() const { return buf_.size(); }
    size_t      Pos() const { return pos_; }
    bool        Eof() const { return pos_ >= buf_.size(); }
    bool        Seek(size_t pos);                               // false (and no move) past the end
    bool        Skip(size_t bytes);
    int32_t     ReadInt();
    int16_t     ReadShort();
    uint8_t     ReadByte();
    int64_t     ReadLong();
    float       ReadFloat();
    double      ReadDouble();
    bool        ReadBytes(void* dst, size_t n);                 // false (dst zeroed) when short
    std::string ReadLine();                                     // up to LF, CR dropped
    std::string ReadString(size_t n);                           // n raw bytes
    const std::string& Data() const { return buf_; }
private:
    std::string buf_;
    size_t      pos_    = 0;
    bool        open_   = false;
    bool        failed_ = false;
};

// A write stream collects bytes and Commit writes them atomically (temp file + rename).
class PlatWriteStream {
public:
    void        WriteInt(int32_t v);
    void        WriteShort(int16_t v);
    void        WriteByte(uint8_t v);
    void        WriteLong(int64_t v);
    void        WriteFloat(float v);
    void        WriteDouble(double v);
    void        WriteBytes(const void* src, size_t n);
    void        WriteString(const std::string& s);              // raw bytes, no terminator
    void        Seek(size_t pos);                               // later writes overwrite from pos (at most Size())
    size_t      Pos() const { return pos_; }
    size_t      Size() const { return buf_.size(); }
    const std::string& Data() const { return buf_; }
    bool        Commit(const std::string& path) const;          // false when the write failed
private:
    std::string buf_;
    size_t      pos_ = 0;
};
