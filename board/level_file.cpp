// board/level_file.cpp — the level file as bytes: the reader that checks every count, size and
// index before anything uses it, and the writer. Level files are outside input: the saved board
// in the player's folder uses this same format.
#include "board/board.h"
#include "board/board_local.h"

#include "platform/plat_random.h"

#include <cstring>

// Headers and cells move between the file and their structs by memcpy, as arrays of 32-bit fields.
// LevelSettings and LevelDataCell must therefore hold nothing but int32 fields in file order, with
// sizes equal to LEVEL_HEADER_BYTES and LEVEL_CELL_BYTES.
static constexpr int LEVEL_HEADER_FIELDS = LEVEL_HEADER_BYTES / 4;
// the fields a header cannot do without, having no preset: its size, the "HEADER v" name, the version
static constexpr int LEVEL_HEADER_MIN_BYTES = 16;
static constexpr int LEVEL_CELL_FIELDS   = LEVEL_CELL_BYTES / 4;
static constexpr int LEVEL_RECORD_MAX    = 4096;    // larger header or cell records are corrupt

// limits of the cell fields; a value outside them makes the file corrupt
static constexpr int CELL_TILE_MIN = -2, CELL_TILE_MAX = 99;       // tile layers
// CheckCell rejects a kind coded above this, so the constant has to follow the highest piece kind
// when one is added.
static constexpr int CELL_KIND_MAX = PIECE_TIMED_COIN2;            // highest piece kind code
static constexpr int CELL_LOCKS_MAX = 2;                           // chains
static constexpr int CELL_FROST_MAX = 99;
static constexpr int CELL_BOX_MAX = 99;                            // box levels and counters
static constexpr int CELL_BOX_FRAME_MAX = 7;                       // locking box frames 0..7
static constexpr int CELL_ITEM_MAX = 127;                          // item and exit kinds
static constexpr int CELL_KEY_MAX = 15;
static constexpr int CELL_PORTAL_IMAGES = 6;                       // portal pictures 1..6
static constexpr int DOOR_TO_ROOM0 = 99;                           // a door target meaning room 0

// Each tag is eight characters and is stored without a terminator. The trailing blanks of "ROOMS
// " count, since TagAt compares the full width.
static const char* const TAG_HEADER  = "HEADER v";
static const char* const TAG_WEIGHTS = "CLR WGTS";
static const char* const TAG_ROOMS   = "ROOMS   ";
static const char* const TAG_CELLS   = "TB CELLS";

// Packs up to eight characters into two words, first character in the lowest byte, so that writing
// the words little-endian gives the text back in reading order. "HEADER v" becomes 0x44414548
// ("HEAD") and 0x76205245 ("ER v"). Shorter text is padded with zero bytes, longer text is cut.
void Tag_Pack(const char* text, int32_t& v1, int32_t& v2)
{
    uint32_t a = 0, b = 0;
    size_t n = std::strlen(text);
    for (int i = 0; i < 4; ++i) {
        a |= (uint32_t)(uint8_t)(i < (int)n ? text[i] : 0) << (8 * i);
        b |= (uint32_t)(uint8_t)(4 + i < (int)n ? text[4 + i] : 0) << (8 * i);
    }
    v1 = (int32_t)a;
    v2 = (int32_t)b;
}

// Builds the version as four characters, one digit, a dot and two digits, packed in the byte order
// of Tag_Pack. Version 1, 5 gives "1.05" and 1, 12 gives "1.12". Only the first digit of major and
// the first two of minor fit.
int32_t LevelFile_VersionField(int major, int minor)
{
    std::string ma = std::to_string(major), mi = std::to_string(minor);
    char c[4];
    c[0] = ma[0];
    c[1] = '.';
    // A single-digit minor gets a leading zero, which keeps 1.05 distinct from 1.50.
    if (minor >= 0 && minor < 10) {
        c[2] = '0';
        c[3] = mi[0];
    } else {
        c[2] = mi[0];
        c[3] = mi.size() > 1 ? mi[1] : '0';
    }
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= (uint32_t)(uint8_t)c[i] << (8 * i);
    return (int32_t)v;
}

// Reads a little-endian word whatever the byte order of the machine: bytes 2C 01 00 00 give 300.
// The cast through uint8_t stops a char of 0x80 or more from spreading its sign into the higher
// bytes. There is no bounds check, so the caller must know that off + 3 lies inside the string.
static int32_t Get32(const std::string& b, size_t off)
{
    uint32_t v = (uint32_t)(uint8_t)b[off] | (uint32_t)(uint8_t)b[off + 1] << 8 |
                 (uint32_t)(uint8_t)b[off + 2] << 16 | (uint32_t)(uint8_t)b[off + 3] << 24;
    return (int32_t)v;
}

// The inverse of Get32: appends the low byte first, so a negative value such as -1 is written as
// four FF bytes and reads back unchanged.
static void Put32(std::string& b, int32_t v)
{
    uint32_t u = (uint32_t)v;
    for (int i = 0; i < 4; ++i) b.push_back((char)(uint8_t)(u >> (8 * i)));
}

// The offset must not lie past the end, because compare throws there. The parser only calls this
// after its check of the whole size.
static bool TagAt(const std::string& b, size_t off, const char* tag)
{
    return b.compare(off, LEVEL_TAG_BYTES, tag, LEVEL_TAG_BYTES) == 0;
}

static std::string Range(int lo, int hi) { return std::to_string(lo) + ".." + std::to_string(hi); }

// One rule of a cell: the field's value must lie in lo..hi.
static bool CellField(const char* field, int32_t v, int lo, int hi, int x, int y, std::string& why)
{
    // Both ends are allowed, and why is left untouched when the value passes.
    if (v >= lo && v <= hi) return true;
    why = "cell (" + std::to_string(x) + ", " + std::to_string(y) + "): " + field + " " + std::to_string(v) +
          " outside " + Range(lo, hi);
    return false;
}

// Stops at the first field out of range and leaves its message in why. sets and rooms must be the
// counts already checked in the header, because the upper limits of spawn set, room id and door
// target come from them.
static bool CheckCell(const LevelDataCell& c, int x, int y, int sets, int rooms, std::string& why)
{
    if (!CellField("void", c.void_, 0, 1, x, y, why)) return false;
    if (!CellField("tile level", c.background, CELL_TILE_MIN, CELL_TILE_MAX, x, y, why)) return false;
    if (!CellField("starting tile level", c.bg_initial, CELL_TILE_MIN, CELL_TILE_MAX, x, y, why)) return false;
    // For zero or a negative kind the lower limit is the value itself, so only the upper limit can
    // fail: -5 is tested against -5..CELL_KIND_MAX and passes.
    if (!CellField("piece kind", c.color, c.color <= 0 ? c.color : 0, CELL_KIND_MAX, x, y, why)) return false;
    if (!CellField("chains", c.locks, 0, CELL_LOCKS_MAX, x, y, why)) return false;
    // -1 is accepted besides the real indices: with 3 colour sets the range is -1..2.
    if (!CellField("spawn set", c.autospawn, -1, sets - 1, x, y, why)) return false;
    if (!CellField("bomb", c.bomb, 0, 1, x, y, why)) return false;
    if (!CellField("box", c.proxy, 0, CELL_BOX_MAX, x, y, why)) return false;
    if (!CellField("box counter", c.proxy_counter, 0, CELL_BOX_MAX, x, y, why)) return false;
    if (!CellField("box frame", c.proxy_frame, 0, CELL_BOX_FRAME_MAX, x, y, why)) return false;
    if (!CellField("box colour", c.proxy_color, 0, 255, x, y, why)) return false;
    if (!CellField("frost", c.frozen, 0, CELL_FROST_MAX, x, y, why)) return false;
    if (!CellField("exit kind", c.bottom_line, 0, CELL_ITEM_MAX, x, y, why)) return false;
    if (!CellField("room id", c.room_id, -1, rooms - 1, x, y, why)) return false;
    if (!CellField("item type", c.bdp_type, 0, CELL_ITEM_MAX, x, y, why)) return false;
    if (!CellField("fog", c.fow, 0, 1, x, y, why)) return false;
    if (!CellField("key kind", c.key_type, -1, CELL_KEY_MAX, x, y, why)) return false;
    // The range check comes first so that the byte splitting below works on a non-negative 16-bit
    // value.
    if (!CellField("door data", c.door_data, 0, 0xFFFF, x, y, why)) return false;
    // A low byte other than zero marks a door, and the high byte is its target room. 0x0201 leads
    // to room 2 and needs at least 3 rooms; 0x6301 has target 99 and is accepted as room 0. With a
    // zero low byte the target is not examined.
    if ((c.door_data & 0xFF) != 0) {
        int target = (c.door_data >> 8) & 0xFF;
        if (target != DOOR_TO_ROOM0 && !CellField("door target", target, 0, rooms - 1, x, y, why)) return false;
    }
    if (!CellField("portal data", c.portal_data, 0, 0xFFFF, x, y, why)) return false;
    // The low byte is the state and the high byte the picture: 0x0301 is state 1 with picture 3.
    // Picture 0 is accepted too, although the pictures are numbered from 1.
    if (!CellField("portal state", c.portal_data & 0xFF, 0, 2, x, y, why)) return false;
    if (!CellField("portal image", c.portal_data >> 8, 0, CELL_PORTAL_IMAGES, x, y, why)) return false;
    return true;
}

// Checks one room record against the header, whose board size and counts must already have passed
// their own limits. The first broken rule ends the check, with the room index in the message.
static bool CheckRoom(const std::vector<int32_t>& f, int i, const LevelSettings& h, std::string& why)
{
    const int id = f[ROOM_FIELD_ID], next = f[ROOM_FIELD_NEXT], prev = f[ROOM_FIELD_PREV];
    const int x = f[ROOM_FIELD_X], y = f[ROOM_FIELD_Y], x2 = f[ROOM_FIELD_X2], y2 = f[ROOM_FIELD_Y2];
    const int dx = f[ROOM_FIELD_DX], dy = f[ROOM_FIELD_DY], set = f[ROOM_FIELD_SET], state = f[ROOM_FIELD_STATE];
    const int dir_prev = f[ROOM_FIELD_DIR_PREV], dir_next = f[ROOM_FIELD_DIR_NEXT];
    std::string r_ = "room " + std::to_string(i) + ": ";
    auto bad = [&](const std::string& what) { why = r_ + what; return false; };
    // A room's id must equal its position in the list, so that links between rooms, room ids in
    // cells and door targets can serve as indices.
    if (id != i) return bad("id " + std::to_string(id) + " is not its index");
    if (next < -1 || next >= h.RoomCount) return bad("next room " + std::to_string(next) + " outside -1.." + std::to_string(h.RoomCount - 1));
    if (prev < -1 || prev >= h.RoomCount) return bad("previous room " + std::to_string(prev) + " outside -1.." + std::to_string(h.RoomCount - 1));
    if (dx < 1 || dy < 1) return bad("size " + std::to_string(dx) + " x " + std::to_string(dy) + " is empty");
    // The size is compared with the space left instead of adding x + dx, which could overflow on a
    // huge value from the file. On a board 17 wide, a room at x 10 may be at most 7 wide. This
    // needs x and y to be tested for negative values first.
    if (x < 0 || y < 0 || dx > h.table_dx - x || dy > h.table_dy - y)
        return bad("rectangle (" + std::to_string(x) + ", " + std::to_string(y) + ") " + std::to_string(dx) + " x " +
                   std::to_string(dy) + " leaves the " + std::to_string(h.table_dx) + " x " +
                   std::to_string(h.table_dy) + " board");
    // The right and bottom bounds are exclusive: x 10 with width 7 requires x2 17. The sums cannot
    // overflow here, since the rectangle is already known to fit the board.
    if (x2 != x + dx || y2 != y + dy) return bad("right/bottom bounds do not match its size");
    if (set < 0 || set >= h.ProbSetCount) return bad("colour set " + std::to_string(set) + " outside " + Range(0, h.ProbSetCount - 1));
    if (state < -1 || state > 2) return bad("state " + std::to_string(state) + " outside -1..2");
    if (dir_prev < -1 || dir_prev > 3 || dir_next < -1 || dir_next > 3) return bad("direction outside -1..3");
    return true;
}

// Returns true only when the entire file has passed. On failure error holds the reason and out may
// be partly filled, so the caller must not use its contents. Warnings do not fail the load; they
// are collected in out.
bool LevelFile_Parse(const std::string& bytes, const std::string& name, LevelFileData& out, std::string& error)
{
    out = LevelFileData{};
    const std::string who = "LevelLoad: level file " + name + " ";
    auto fail = [&](const std::string& what) { error = who + what; return false; };
    const size_t size = bytes.size();
    if (size < 4) return fail("is too short for a header (" + std::to_string(size) + " bytes)");

    // ---- header ----
    int32_t bytesize = Get32(bytes, 0);
    // The size is still signed here, so a negative one is caught before the cast to size_t below
    // would turn it into a huge number.
    if (bytesize < 4 || bytesize > LEVEL_RECORD_MAX || bytesize % 4 != 0)
        return fail("has a bad header size " + std::to_string(bytesize));
    if ((size_t)bytesize > size) return fail("is truncated inside its header");
    if (bytesize < LEVEL_HEADER_MIN_BYTES)
        return fail("has a header too short for its fields: " + std::to_string(bytesize) + " bytes, at least " +
                    std::to_string(LEVEL_HEADER_MIN_BYTES));
    int32_t hv[LEVEL_HEADER_FIELDS] = {};
    LevelSettings& h = out.header;
    // A shorter header is filled from presets, and the fields present in the file then overwrite
    // the front of them. A 16-byte header supplies four fields and leaves the rest preset. The set
    // count, room count and current room come from the running game's globals, so the result
    // depends on their values at the time of the call.
    if (bytesize < LEVEL_HEADER_BYTES) {
        out.warnings.push_back("LevelLoad: Warning, level file " + name +
                               "has FEWER header fields than current app knows! header=" +
                               std::to_string(bytesize) + " expected=" + std::to_string(LEVEL_HEADER_BYTES));
        LevelSettings pre{};
        pre.table_dx = 17;
        pre.table_dy = 13;
        pre.time = 60000;
        pre.cell_bytesize = LEVEL_CELL_BYTES;
        pre.ProbSetCount = ProbSets_Count;
        pre.RoomCount = Rooms_Count;
        pre.RoomCrt = Room_crt;
        std::memcpy(hv, &pre, sizeof hv);
    } else if (bytesize > LEVEL_HEADER_BYTES) {
        out.warnings.push_back("LevelLoad: Warning, level file " + name +
                               "has MORE header fields than current app knows! header=" +
                               std::to_string(bytesize) + " expected=" + std::to_string(LEVEL_HEADER_BYTES));
    }
    // Fields beyond the known ones are not read; the chunks start at bytesize, which skips them.
    int fields = std::min(bytesize, LEVEL_HEADER_BYTES) / 4;
    for (int i = 0; i < fields; ++i) hv[i] = Get32(bytes, 4 * (size_t)i);
    std::memcpy(&h, hv, sizeof h);

    int32_t n1, n2;
    Tag_Pack(TAG_HEADER, n1, n2);
    if (h.name1 != n1 || h.name2 != n2) return fail("does not start with \"HEADER v\"");
    // These limits run after the merge, so preset values are tested like those from the file. They
    // must come before the size sum and the loops, which rely on counts that are positive and
    // bounded.
    if (h.table_dx < 1 || h.table_dx > TABLE_SIZE || h.table_dy < 1 || h.table_dy > TABLE_SIZE)
        return fail("has a board of " + std::to_string(h.table_dx) + " x " + std::to_string(h.table_dy) +
                    " cells (1.." + std::to_string(TABLE_SIZE) + " each)");
    if (h.cell_bytesize < 4 || h.cell_bytesize > LEVEL_RECORD_MAX || h.cell_bytesize % 4 != 0)
        return fail("has a bad cell record size " + std::to_string(h.cell_bytesize));
    if (h.ProbSetCount < 1 || h.ProbSetCount > PROBSETS_MAX)
        return fail("has " + std::to_string(h.ProbSetCount) + " colour sets (1.." + std::to_string(PROBSETS_MAX) + ")");
    if (h.RoomCount < 1 || h.RoomCount > ROOMS_MAX)
        return fail("has " + std::to_string(h.RoomCount) + " rooms (1.." + std::to_string(ROOMS_MAX) + ")");
    if (h.RoomCrt < 0 || h.RoomCrt >= h.RoomCount)
        return fail("starts in room " + std::to_string(h.RoomCrt) + " outside " + Range(0, h.RoomCount - 1));

    // ---- the whole size, before any chunk is read ----
    uint64_t need = (uint64_t)bytesize + LEVEL_TAG_BYTES + (uint64_t)LEVEL_SET_BYTES * h.ProbSetCount +
                    LEVEL_TAG_BYTES + (uint64_t)LEVEL_ROOM_BYTES * h.RoomCount + LEVEL_TAG_BYTES +
                    (uint64_t)h.table_dx * h.table_dy * h.cell_bytesize;
    // The size must match exactly. From here on the reads carry no bounds checks of their own,
    // which holds only while LEVEL_SET_BYTES and LEVEL_ROOM_BYTES agree with the number of fields
    // the loops step over.
    if (size < need) return fail("is truncated: " + std::to_string(size) + " bytes where its counts need " + std::to_string(need));
    if (size > need) return fail("has " + std::to_string(size - need) + " bytes after its last cell");

    size_t off = (size_t)bytesize;
    if (!TagAt(bytes, off, TAG_WEIGHTS)) return fail("lacks the tag \"CLR WGTS\"");
    off += LEVEL_TAG_BYTES;
    for (int s = 0; s < h.ProbSetCount; ++s) {
        std::vector<int32_t> w(PROBSET_KINDS);
        for (int k = 0; k < PROBSET_KINDS; ++k, off += 4) {
            w[k] = Get32(bytes, off);
            // Only the upper limit is tested; zero and negative weights are kept as read.
            if (w[k] > PROBSET_WEIGHT_MAX)
                return fail("colour set " + std::to_string(s) + ": weight " + std::to_string(w[k]) + " of kind " +
                            std::to_string(k) + " above " + std::to_string(PROBSET_WEIGHT_MAX));
        }
        out.weights.push_back(std::move(w));
    }
    if (!TagAt(bytes, off, TAG_ROOMS)) return fail("lacks the tag \"ROOMS   \"");
    off += LEVEL_TAG_BYTES;
    std::string why;
    for (int i = 0; i < h.RoomCount; ++i) {
        std::vector<int32_t> f(LEVEL_ROOM_FIELDS);
        for (int k = 0; k < LEVEL_ROOM_FIELDS; ++k, off += 4) f[k] = Get32(bytes, off);
        if (!CheckRoom(f, i, h, why)) return fail(why);
        out.rooms.push_back(std::move(f));
    }
    if (!TagAt(bytes, off, TAG_CELLS)) return fail("lacks the tag \"TB CELLS\"");
    off += LEVEL_TAG_BYTES;

    // ---- cells ----
    int32_t buf[LEVEL_CELL_FIELDS] = {};
    if (h.cell_bytesize > LEVEL_CELL_BYTES) {
        out.warnings.push_back("LevelLoad: Warning, level file has MORE cell fields than current app knows!");
    } else if (h.cell_bytesize < LEVEL_CELL_BYTES) {
        out.warnings.push_back("LevelLoad: Warning, level file has FEWER cell fields than current app knows!");
        // Presets for fields the short records lack. The piece kind is drawn once per file, so
        // cells without that field all get the same one.
        LevelDataCell pre{};
        pre.background = 1;
        pre.bg_initial = 1;
        pre.color = PlatRand_Int(1, 2);
        std::memcpy(buf, &pre, sizeof buf);
    }
    int cell_fields = std::min(h.cell_bytesize, LEVEL_CELL_BYTES) / 4;
    out.cells.reserve((size_t)h.table_dx * h.table_dy);
    for (int y = 0; y < h.table_dy; ++y)
        for (int x = 0; x < h.table_dx; ++x) {
            size_t rec = off;
            // Only the leading fields are overwritten for each cell, so the presets behind them
            // survive from one cell to the next. buf must not be cleared inside the loop.
            for (int k = 0; k < cell_fields; ++k) buf[k] = Get32(bytes, rec + 4 * (size_t)k);
            // Advances by the file's own record size, which passes over unknown fields at the end
            // of a longer record.
            off += (size_t)h.cell_bytesize;
            LevelDataCell c;
            std::memcpy(&c, buf, sizeof c);
            if (!CheckCell(c, x, y, h.ProbSetCount, h.RoomCount, why)) return fail(why);
            // Cells are stored row by row, so cell (x, y) is at index y * table_dx + x.
            out.cells.push_back(c);
        }
    return true;
}

// Writes records at the current full size, even when the data was read from a file with shorter
// ones. Board size, version and start room are copied from the header as given, and no limits are
// checked, so cells must hold table_dx * table_dy entries in row order for LevelFile_Parse to
// accept the result.
std::string LevelFile_Serialize(const LevelFileData& data)
{
    LevelSettings h = data.header;
    h.bytesize = LEVEL_HEADER_BYTES;
    h.cell_bytesize = LEVEL_CELL_BYTES;
    Tag_Pack(TAG_HEADER, h.name1, h.name2);
    // The counts come from the vectors and not from the passed header, so they match the chunks
    // written below.
    h.ProbSetCount = (int32_t)data.weights.size();
    h.RoomCount = (int32_t)data.rooms.size();
    std::string b;
    b.reserve(LEVEL_HEADER_BYTES + 3 * LEVEL_TAG_BYTES + data.weights.size() * LEVEL_SET_BYTES +
              data.rooms.size() * LEVEL_ROOM_BYTES + data.cells.size() * LEVEL_CELL_BYTES);
    int32_t hv[LEVEL_HEADER_FIELDS];
    std::memcpy(hv, &h, sizeof hv);
    for (int32_t v : hv) Put32(b, v);
    b.append(TAG_WEIGHTS, LEVEL_TAG_BYTES);
    for (const auto& w : data.weights)
        for (int k = 0; k < PROBSET_KINDS; ++k) Put32(b, k < (int)w.size() ? w[k] : 0);
    b.append(TAG_ROOMS, LEVEL_TAG_BYTES);
    for (const auto& r : data.rooms)
        for (int k = 0; k < LEVEL_ROOM_FIELDS; ++k) Put32(b, k < (int)r.size() ? r[k] : 0);
    b.append(TAG_CELLS, LEVEL_TAG_BYTES);
    for (const LevelDataCell& c : data.cells) {
        int32_t cv[LEVEL_CELL_FIELDS];
        std::memcpy(cv, &c, sizeof cv);
        for (int32_t v : cv) Put32(b, v);
    }
    return b;
}
