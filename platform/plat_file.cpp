// platform/plat_file.cpp — whole files, folders and the little-endian streams. "incbin::" paths read
// the embedded files and can never be written; every disk write goes to a temporary file beside the
// target that is renamed into place, so a crash or a full disk never leaves a half-written file.
#include "platform/plat_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const size_t INCBIN_PREFIX_LEN = std::char_traits<char>::length(PLAT_INCBIN_PREFIX);
const char   TEMP_SUFFIX[]     = ".tmpXXXXXX";     // mkstemp replaces the six X

// While this is empty, PlatFile_Resolve returns every path unchanged and neither list below has
// any effect.
std::string              Game_Folder;              // "" until the program names it
std::vector<std::string> Game_Subfolders;          // "resources", "sounds": read from Game_Folder
std::vector<std::string> Game_Shared;              // "images": from Game_Folder when the file is there

// The embedded entry a path names, or nullptr for a disk path or a name not embedded.
const PlatPackEntry* EmbeddedEntry(const std::string& path, bool* is_embedded)
{
    *is_embedded = path.compare(0, INCBIN_PREFIX_LEN, PLAT_INCBIN_PREFIX) == 0;
    // *is_embedded is set even when the lookup then finds nothing. Callers need that to tell a
    // missing embedded file from a disk path, so they never go looking for an "incbin::" name on
    // disk.
    if (!*is_embedded) return nullptr;
    return PlatPack_Find(path.substr(INCBIN_PREFIX_LEN));
}

bool IsEmbeddedPath(const std::string& path)
{
    return path.compare(0, INCBIN_PREFIX_LEN, PLAT_INCBIN_PREFIX) == 0;
}

// stat follows links, so a link to a regular file passes, while folders and devices do not. *st is
// meaningful only after a true result.
bool StatRegular(const std::string& path, struct stat* st)
{
    return !path.empty() && ::stat(path.c_str(), st) == 0 && S_ISREG(st->st_mode);
}

// Writes all of data to fd; false on any error (EINTR retried).
bool WriteFd(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked: if 4 of 10 go out, the next turn offers the
        // remaining 6.
        data += n;
        size -= (size_t)n;
    }
    return true;
}

// Flushes the folder that holds path, so the rename itself survives a power cut.
void SyncParentDir(const std::string& path)
{
    // A bare name such as "a.txt" has an empty parent, which means the working folder. Failures
    // here are ignored, because the rename has already happened.
    const fs::path parent = fs::path(path).parent_path();
    const std::string dir = parent.empty() ? std::string(".") : parent.string();
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The atomic write behind WriteAll, Copy and PlatWriteStream::Commit. The temporary file lives in
// the target's folder (a rename across file systems would not be atomic) and keeps the mode of the
// file it replaces (0644 for a new one).
bool WriteAtomic(const std::string& path, const char* data, size_t size)
{
    // The path is used as given, without PlatFile_Resolve, so writes are not redirected to the
    // game folder the way reads are.
    if (path.empty() || IsEmbeddedPath(path)) return false;
    std::string tmp = path + TEMP_SUFFIX;
    // mkstemp fills in the six letters inside tmp itself, so from here on tmp holds the real name
    // that rename and unlink need.
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    struct stat old;
    // The mask keeps the permission bits and drops the file type. The mode must be set explicitly
    // because mkstemp creates its file readable and writable by the owner alone.
    mode_t mode = (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ? (old.st_mode & 07777) : 0644;
    // The data is synced before the rename below. In the other order, a power cut could leave the
    // target's name pointing at contents that never reached the disk.
    bool ok = WriteFd(fd, data, size) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // Saved at once, since close and unlink may overwrite errno before the message is printed.
    int err = errno;
    // close comes first in the condition so that it runs even after an earlier failure; its own
    // error counts only if nothing failed before it.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), std::strerror(err));
        return false;
    }
    SyncParentDir(path);
    return true;
}

// out changes only on success; after a failed read the caller still has its old contents.
bool ReadDisk(const std::string& given, std::string& out)
{
    const std::string path = PlatFile_Resolve(given);
    struct stat st;
    if (!StatRegular(path, &st)) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::string data;
    // The size is only a hint to avoid regrowing. The loop reads until fread returns nothing, so a
    // file that changes length meanwhile is still read to its end.
    data.reserve((size_t)st.st_size);
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.append(chunk, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (ok) out.swap(data);
    return ok;
}

// A name mkstemp made from TEMP_SUFFIX: a non-empty name, ".tmp", then six letters or digits.
bool IsTempName(const std::string& name)
{
    // sizeof counts the closing zero byte: 11 - 1 - 6 = 4, the length of ".tmp". For "a.tmpAb12Cd"
    // (11 characters) at is 1, ".tmp" is compared there, and "Ab12Cd" is left for the letter
    // check.
    const size_t stem = sizeof TEMP_SUFFIX - 1 - 6;        // ".tmp"
    if (name.size() <= sizeof TEMP_SUFFIX - 1) return false;
    const size_t at = name.size() - (sizeof TEMP_SUFFIX - 1);
    if (name.compare(at, stem, TEMP_SUFFIX, stem) != 0) return false;
    return std::all_of(name.begin() + (long)(at + stem), name.end(),
                       [](char c) { return std::isalnum((unsigned char)c) != 0; });
}

} // namespace

// ---- the game's own folder -----------------------------------------------------------------

std::string PlatFile_ProgramFolder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

void PlatFile_SetGameFolder(const std::string& folder, const std::vector<std::string>& subfolders,
                            const std::vector<std::string>& shared)
{
    Game_Folder = folder;
    Game_Subfolders = subfolders;
    Game_Shared = shared;
}

// With Game_Folder "/opt/game" and subfolder "resources", "./resources/a.png" becomes
// "/opt/game/resources/a.png". The slash after the name is required, so "./resources2/a.png" and a
// plain "./resources" stay as they are, as does any path not starting with "./".
std::string PlatFile_Resolve(const std::string& path)
{
    if (Game_Folder.empty() || path.compare(0, 2, "./") != 0) return path;
    for (const std::string& sub : Game_Subfolders)
        if (path.compare(2, sub.size(), sub) == 0 && path.size() > 2 + sub.size() && path[2 + sub.size()] == '/')
            return Game_Folder + path.substr(1);
    // Unlike the subfolders above, which are redirected without looking at the disk, these fall
    // back to the given path unless a regular file exists in the game folder. A folder below a
    // shared one is therefore never redirected.
    for (const std::string& sub : Game_Shared)
        if (path.compare(2, sub.size(), sub) == 0 && path.size() > 2 + sub.size() && path[2 + sub.size()] == '/') {
            struct stat st;
            const std::string game = Game_Folder + path.substr(1);
            if (StatRegular(game, &st)) return game;
        }
    return path;
}

// Clears what WriteAtomic and PlatFile_CanWriteIn leave behind when the program dies between
// mkstemp and the rename or unlink. Subfolders are searched too; a missing folder gives 0, and an
// error while walking ends the search with the count so far.
int PlatFile_RemoveStaleTemps(const std::string& dir)
{
    if (dir.empty() || IsEmbeddedPath(dir)) return 0;
    int removed = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec) || !IsTempName(it->path().filename().string())) continue;
        std::error_code rm_ec;
        if (fs::remove(it->path(), rm_ec)) ++removed;
    }
    return removed;
}

// ---- whole files ---------------------------------------------------------------------------

bool PlatFile_Exists(const std::string& path)
{
    bool embedded;
    if (EmbeddedEntry(path, &embedded) != nullptr) return true;
    struct stat st;
    return !embedded && StatRegular(PlatFile_Resolve(path), &st);
}

// Returns -1 when there is no such regular file or embedded entry, which keeps it distinct from an
// empty file's 0.
int64_t PlatFile_Size(const std::string& path)
{
    bool embedded;
    if (const PlatPackEntry* e = EmbeddedEntry(path, &embedded)) return (int64_t)e->size;
    struct stat st;
    if (embedded || !StatRegular(PlatFile_Resolve(path), &st)) return -1;
    return (int64_t)st.st_size;
}

const PlatPackEntry* PlatFile_EmbeddedEntry(const std::string& path)
{
    bool embedded;
    return EmbeddedEntry(path, &embedded);
}

// On failure out is left untouched. Embedded data is copied, so the caller may change the string
// freely.
bool PlatFile_ReadAll(const std::string& path, std::string& out)
{
    bool embedded;
    if (const PlatPackEntry* e = EmbeddedEntry(path, &embedded)) {
        out.assign(reinterpret_cast<const char*>(e->data), e->size);
        return true;
    }
    return !embedded && ReadDisk(path, out);
}

bool PlatFile_WriteAll(const std::string& path, const std::string& data)
{
    return WriteAtomic(path, data.data(), data.size());
}

bool PlatFile_IsDir(const std::string& path)
{
    struct stat st;
    return !path.empty() && !IsEmbeddedPath(path) && ::stat(PlatFile_Resolve(path).c_str(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

bool PlatFile_MakeDir(const std::string& path)
{
    if (path.empty() || IsEmbeddedPath(path)) return false;
    std::error_code ec;
    // The error code is not consulted; the check below decides, so a folder that already exists
    // counts as success.
    fs::create_directories(path, ec);
    return PlatFile_IsDir(path);
}

// Tries a real file, because permission bits alone would not reveal a read-only file system. The
// probe's name also fits IsTempName, so one left by a crash is cleaned up with the rest.
bool PlatFile_CanWriteIn(const std::string& dir)
{
    if (dir.empty() || IsEmbeddedPath(dir)) return false;
    std::string probe = dir + "/.write_check" + TEMP_SUFFIX;
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool PlatFile_Delete(const std::string& path)
{
    if (path.empty() || IsEmbeddedPath(path)) return false;
    return std::remove(path.c_str()) == 0;
}

// The source may be embedded, which makes this the way to unpack such a file to disk. The source's
// mode is not carried over, and the whole file is held in memory.
bool PlatFile_Copy(const std::string& from, const std::string& to)
{
    std::string data;
    return PlatFile_ReadAll(from, data) && PlatFile_WriteAll(to, data);
}

// Merges into an existing target: files of the same name are replaced, others stay.
bool PlatFile_CopyDir(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty() || IsEmbeddedPath(from) || IsEmbeddedPath(to)) return false;
    if (!PlatFile_IsDir(from) || !PlatFile_MakeDir(to)) return false;
    bool ok = true;
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string src = from + "/" + name, dst = to + "/" + name;
        std::error_code type_ec;
        if (it->is_symlink(type_ec)) continue;   // a link could lead back into the folder
        // The copy stands before "&& ok" so that it still runs after an earlier failure; one bad
        // file makes the result false but does not stop the rest.
        if (it->is_directory(type_ec)) ok = PlatFile_CopyDir(src, dst) && ok;
        else if (it->is_regular_file(type_ec)) ok = PlatFile_Copy(src, dst) && ok;
    }
    return ok && !ec;
}

std::vector<std::string> PlatFile_List(const std::string& dir)
{
    std::vector<std::string> names;
    if (dir.empty() || IsEmbeddedPath(dir)) return names;
    std::error_code ec;
    for (fs::directory_iterator it(PlatFile_Resolve(dir), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (it->is_regular_file(type_ec)) names.push_back(it->path().filename().string());
    }
    // Folder iteration has no defined order, so sorting makes the result repeatable. The
    // comparison is by byte, which puts "B" before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> PlatFile_ListDirs(const std::string& dir)
{
    std::vector<std::string> names;
    if (dir.empty() || IsEmbeddedPath(dir)) return names;
    std::error_code ec;
    for (fs::directory_iterator it(PlatFile_Resolve(dir), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        // is_directory follows links, hence the separate test that leaves out links to folders.
        if (it->is_directory(type_ec) && !it->is_symlink(type_ec)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Takes a single file as well as a folder. A path that does not exist counts as success, since
// remove_all reports no error for it.
bool PlatFile_DeleteTree(const std::string& path)
{
    if (path.empty() || IsEmbeddedPath(path)) return false;
    std::error_code ec;
    const fs::path p = PlatFile_Resolve(path);
    // never a root or the working folder itself
    if (p == p.root_path() || p == "." || p == "..") return false;
    fs::remove_all(p, ec);
    return !ec;
}

// ---- read stream ---------------------------------------------------------------------------

bool PlatReadStream::Open(const std::string& path)
{
    // Everything is reset first, so after a failed Open the stream is empty and reads give zeros
    // and set the error flag.
    buf_.clear();
    pos_    = 0;
    failed_ = false;
    open_   = PlatFile_ReadAll(path, buf_);
    return open_;
}

// The bytes are copied, so the caller may release data afterwards. A null pointer gives an open,
// empty stream whatever size says.
void PlatReadStream::OpenMemory(const void* data, size_t size)
{
    if (data != nullptr) buf_.assign(static_cast<const char*>(data), size);
    else buf_.clear();
    pos_    = 0;
    failed_ = false;
    open_   = true;
}

bool PlatReadStream::Seek(size_t pos)
{
    // The end itself is a valid position. A refused Seek or Skip moves nothing and leaves the
    // error flag alone.
    if (pos > buf_.size()) return false;
    pos_ = pos;
    return true;
}

bool PlatReadStream::Skip(size_t bytes)
{
    // pos_ never exceeds the buffer size, so the subtraction cannot wrap, whereas pos_ + bytes
    // could overflow for a huge count.
    if (bytes > buf_.size() - pos_) return false;
    pos_ += bytes;
    return true;
}

// All fixed-size reads come through here: n bytes into dst, or (past the end) zeros, the error flag
// and the position at the end, so a loop reading until Eof always ends.
bool PlatReadStream::ReadBytes(void* dst, size_t n)
{
    if (n > buf_.size() - pos_) {
        if (n > 0) std::memset(dst, 0, n);
        pos_    = buf_.size();
        failed_ = true;
        return false;
    }
    if (n > 0) std::memcpy(dst, buf_.data() + pos_, n);
    pos_ += n;
    return true;
}

namespace {

// Builds the value by shifts, so the host's byte order does not matter: bytes 34 12 give 0x1234.
// If only 3 of 4 bytes remain, the result is 0, not a partial value.
template <typename U>
U ReadLE(PlatReadStream& s)
{
    uint8_t b[sizeof(U)];
    s.ReadBytes(b, sizeof b);
    U v = 0;
    for (size_t i = 0; i < sizeof(U); ++i) v |= (U)b[i] << (8 * i);
    return v;
}

// Overwrites in place and grows the buffer only as needed: with 8 bytes and pos 6, a 4-byte value
// replaces two, extends the buffer to 10 and leaves pos at 10. This lets a caller Seek back and
// patch an earlier field.
template <typename U>
void PutLE(std::string& buf, size_t& pos, U v)
{
    uint8_t b[sizeof(U)];
    for (size_t i = 0; i < sizeof(U); ++i) b[i] = (uint8_t)(v >> (8 * i));
    if (buf.size() < pos + sizeof b) buf.resize(pos + sizeof b);
    std::memcpy(buf.data() + pos, b, sizeof b);
    pos += sizeof b;
}

} // namespace

int32_t PlatReadStream::ReadInt()   { return (int32_t)ReadLE<uint32_t>(*this); }
int16_t PlatReadStream::ReadShort() { return (int16_t)ReadLE<uint16_t>(*this); }
uint8_t PlatReadStream::ReadByte()  { return ReadLE<uint8_t>(*this); }
int64_t PlatReadStream::ReadLong()  { return (int64_t)ReadLE<uint64_t>(*this); }

float PlatReadStream::ReadFloat()
{
    uint32_t bits = ReadLE<uint32_t>(*this);
    float v;
    // Copies the bit pattern; a cast would convert the integer's numeric value instead. Bytes 00
    // 00 80 3F read as 1.0.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double PlatReadStream::ReadDouble()
{
    uint64_t bits = ReadLE<uint64_t>(*this);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// "ab\r\ncd" gives "ab", then "cd"; a last line without a newline is no error. Only a call made at
// the end sets the error flag, which is what separates it from an empty line.
std::string PlatReadStream::ReadLine()
{
    if (pos_ >= buf_.size()) {
        failed_ = true;
        return std::string();
    }
    size_t end  = buf_.find('\n', pos_);
    // Worked out before end is trimmed, because the position has to pass the "\r" and "\n" that
    // the returned line leaves out.
    size_t next = end == std::string::npos ? buf_.size() : end + 1;
    if (end == std::string::npos) end = buf_.size();
    if (end > pos_ && buf_[end - 1] == '\r') --end;
    std::string line = buf_.substr(pos_, end - pos_);
    pos_ = next;
    return line;
}

// A short read returns the bytes that were there and sets the error flag.
std::string PlatReadStream::ReadString(size_t n)
{
    size_t have = buf_.size() - pos_;
    if (n > have) {
        failed_ = true;
        n = have;
    }
    std::string s = buf_.substr(pos_, n);
    pos_ += n;
    return s;
}

// ---- write stream --------------------------------------------------------------------------

void PlatWriteStream::WriteInt(int32_t v)   { PutLE<uint32_t>(buf_, pos_, (uint32_t)v); }
void PlatWriteStream::WriteShort(int16_t v) { PutLE<uint16_t>(buf_, pos_, (uint16_t)v); }
void PlatWriteStream::WriteByte(uint8_t v)  { PutLE<uint8_t>(buf_, pos_, v); }
void PlatWriteStream::WriteLong(int64_t v)  { PutLE<uint64_t>(buf_, pos_, (uint64_t)v); }

void PlatWriteStream::WriteFloat(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutLE<uint32_t>(buf_, pos_, bits);
}

void PlatWriteStream::WriteDouble(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutLE<uint64_t>(buf_, pos_, bits);
}

void PlatWriteStream::WriteBytes(const void* src, size_t n)
{
    if (n == 0) return;
    // Replaces what lies under the position and appends the rest: with 10 bytes and pos_ 8,
    // writing 5 drops the last 2 and ends at 13.
    buf_.replace(pos_, std::min(n, buf_.size() - pos_), static_cast<const char*>(src), n);
    pos_ += n;
}

// Neither a length nor a closing zero is written, so a reader using ReadString must learn the
// length some other way.
void PlatWriteStream::WriteString(const std::string& s)
{
    WriteBytes(s.data(), s.size());
}

// Only back over what was written: a position past the end goes to the end.
void PlatWriteStream::Seek(size_t pos)
{
    // This keeps pos_ within the buffer, which the subtraction in WriteBytes relies on.
    pos_ = std::min(pos, buf_.size());
}

// Writes the whole buffer wherever pos_ stands, so seeking back does not shorten the file. The
// buffer is kept and can be committed again.
bool PlatWriteStream::Commit(const std::string& path) const
{
    return WriteAtomic(path, buf_.data(), buf_.size());
}
