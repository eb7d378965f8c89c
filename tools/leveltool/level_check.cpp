// tools/leveltool/level_check.cpp — the rules of a shipped level.
#include "tools/leveltool/level_check.h"
#include "tools/leveltool/level_text.h"

#include <algorithm>
#include <set>

namespace {


// Checks a level in memory against the rules of play and returns the broken ones as readable
// lines. LevelCheck goes from the file sizes to header values, rooms, colour sets, cells, doors,
// the opening board and the tile table; the count check has to precede the steps that index by the
// header's counts. The cell pass adds up the work per room, which the move and time budgets are
// then held against. LevelCheck_ReadyLine and LevelCheck_HasMove share MatchKind and LineThrough,
// and the level text builder calls them as well to judge a random filling.
constexpr int GEM_FIRST = 1, GEM_LAST = 14;
// A range of bdp_type values, not of piece kinds. The tile names count from 0, so 97 is seed0 and
// 112 is seed15.
constexpr int SEED_FIRST = 97, SEED_LAST = 112;
constexpr int KEY_COLOURS = 6;
constexpr int CELL_PX = 64;
// kinds a colour set may give: gems, rainbow, snowball, scoreless pieces and the two coins
const std::set<int> SET_KINDS = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 26, 27};
// kinds a level may place in a cell
const std::set<int> CELL_KINDS = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 23, 26, 27, 31};

// A non-owning look at the cells, which are stored row by row: (3, 2) on a board 10 wide is index
// 23. At does no bounds check, so callers stay inside a room or ask In first, and the level must
// outlive the view.
struct View {
    const LevelFileData& d;
    int dx, dy;
    const LevelDataCell& At(int x, int y) const { return d.cells[(size_t)y * dx + x]; }
    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < dx && y < dy; }
};

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

bool IsGem(int k) { return k >= GEM_FIRST && k <= GEM_LAST; }

// the kind a cell shows to the match finder, 0 when it cannot be part of a line
int MatchKind(const LevelDataCell& c)
{
    // Locks are not tested here: a chained gem still counts in a line, although Swappable refuses
    // to move it. A low byte of 1 in portal_data marks a locked portal.
    if (!IsGem(c.color) || c.frozen > 0 || c.proxy > 0 || c.fow || (c.portal_data & 0xFF) == 1) return 0;
    return c.color;
}

bool Swappable(const LevelDataCell& c)
{
    bool kind = IsGem(c.color) || c.color == PIECE_BDP || c.color == PIECE_COIN1 || c.color == PIECE_COIN2;
    // A cell can be swapped without being able to match: coins and items pass here while MatchKind
    // gives 0 for them. Swapping one can still bring the gem on the other cell into line.
    return kind && c.locks == 0 && c.frozen == 0 && c.proxy == 0 && !c.fow && (c.portal_data & 0xFF) != 1;
}

// length of the longest line through (x, y) in the room, with kinds from get
template <class Get>
int LineThrough(int x, int y, const std::vector<int32_t>& r, Get get)
{
    // Counts outward from (x, y) along the row and then the column and keeps the longer run. For
    // kinds 2 5 5 5 in a row, the middle 5 gives 1 + 1 + 1 = 3.
    int k = get(x, y);
    if (!k) return 0;
    int best = 0;
    for (int axis = 0; axis < 2; ++axis) {
        int ax = axis == 0, ay = axis == 1, n = 1;
        // The bounds are tested before get, which reads the cell without a check of its own. X2
        // and Y2 are exclusive, X and Y inclusive, hence < here and >= in the loop below.
        for (int s = 1; x + s * ax < r[ROOM_FIELD_X2] && y + s * ay < r[ROOM_FIELD_Y2] && get(x + s * ax, y + s * ay) == k; ++s) ++n;
        for (int s = 1; x - s * ax >= r[ROOM_FIELD_X] && y - s * ay >= r[ROOM_FIELD_Y] && get(x - s * ax, y - s * ay) == k; ++s) ++n;
        best = std::max(best, n);
    }
    return best;
}

} // namespace

std::string LevelCheck_ReadyLine(const LevelFileData& d, int room)
{
    View v{d, d.header.table_dx, d.header.table_dy};
    const auto& r = d.rooms[room];
    auto get = [&](int x, int y) { return MatchKind(v.At(x, y)); };
    // Scans row by row, so the cell reported is the topmost and then leftmost one that belongs to
    // a line.
    for (int y = r[ROOM_FIELD_Y]; y < r[ROOM_FIELD_Y2]; ++y)
        for (int x = r[ROOM_FIELD_X]; x < r[ROOM_FIELD_X2]; ++x)
            if (LineThrough(x, y, r, get) >= 3) return Cell(x, y);
    return std::string();
}

bool LevelCheck_HasMove(const LevelFileData& d, int room)
{
    View v{d, d.header.table_dx, d.header.table_dy};
    const auto& r = d.rooms[room];
    // The pair being tried. get reads these by reference, so a swap is simulated by redirecting
    // two lookups and the level data stays untouched.
    int ax = 0, ay = 0, bx = 0, by = 0;
    auto get = [&](int x, int y) {
        int sx = x, sy = y;
        if (x == ax && y == ay) { sx = bx; sy = by; }
        else if (x == bx && y == by) { sx = ax; sy = ay; }
        const LevelDataCell& c = v.At(sx, sy);
        // the moved piece matches wherever it lands, as long as the landing cell is open
        const LevelDataCell& land = v.At(x, y);
        if (land.proxy > 0 || land.fow) return 0;
        return MatchKind(c);
    };
    for (int y = r[ROOM_FIELD_Y]; y < r[ROOM_FIELD_Y2]; ++y)
        for (int x = r[ROOM_FIELD_X]; x < r[ROOM_FIELD_X2]; ++x) {
            if (!Swappable(v.At(x, y))) continue;
            // Right and down are enough: the pairs with the left and upper neighbours were tried
            // when the scan stood on those cells.
            for (int dir = 0; dir < 2; ++dir) {
                int nx = x + (dir == 0), ny = y + (dir == 1);
                if (nx >= r[ROOM_FIELD_X2] || ny >= r[ROOM_FIELD_Y2] || !Swappable(v.At(nx, ny))) continue;
                // Swapping two alike changes nothing, and counting it would let a line that is
                // already there pass as a move.
                if (v.At(x, y).color == v.At(nx, ny).color) continue;
                ax = x; ay = y; bx = nx; by = ny;
                // Both ends are tested, as the line may form around either piece.
                if (LineThrough(x, y, r, get) >= 3 || LineThrough(nx, ny, r, get) >= 3) return true;
            }
        }
    return false;
}

int LevelCheck_TileLayers(const LevelFileData& d)
{
    // A cell at level 2 counts twice, as two layers to break; void cells and doors add nothing.
    int n = 0;
    for (const LevelDataCell& c : d.cells)
        if (!c.void_ && (c.door_data & 0xFF) == 0 && c.background > 0) n += c.background;
    return n;
}

int LevelCheck_Items(const LevelFileData& d)
{
    int n = 0;
    // The comparison adds 1 or 0; the type of the item plays no part.
    for (const LevelDataCell& c : d.cells) n += c.color == PIECE_BDP;
    return n;
}

std::vector<std::string> LevelCheck(const LevelFileData& d, const std::string& tiles_text)
{
    std::vector<std::string> bad;
    // Records the broken rule and carries on, so one run can report many of them.
    auto rule = [&](const std::string& s) { bad.push_back(s); };
    const LevelSettings& h = d.header;
    const int dx = h.table_dx, dy = h.table_dy;
    View v{d, dx, dy};

    // ---- the file itself ----
    if (h.bytesize != LEVEL_HEADER_BYTES) rule("header size " + std::to_string(h.bytesize) + ", shipped levels have 168");
    if (h.cell_bytesize != LEVEL_CELL_BYTES) rule("cell size " + std::to_string(h.cell_bytesize) + ", shipped levels have 112");
    if (h.version != LevelFile_VersionField(1, 1)) rule("version is not \"1.01\"");
    for (const std::string& w : d.warnings) rule("reader warning: " + w);
    // The rest indexes cells, rooms and weights by these counts, so a mismatch ends the check here
    // with what was found so far.
    if ((int)d.cells.size() != dx * dy || (int)d.rooms.size() != h.RoomCount || (int)d.weights.size() != h.ProbSetCount) {
        rule("counts do not match the chunks");
        return bad;
    }

    // ---- values that play ----
    if (h.time < CHECK_TIME_MIN_S * 1000 || h.time > CHECK_TIME_MAX_S * 1000 || h.time % 60000 != 0)
        rule("time " + std::to_string(h.time) + " ms: whole minutes from " + std::to_string(CHECK_TIME_MIN_S) + " to " +
             std::to_string(CHECK_TIME_MAX_S) + " s (the level start rounds down to minutes)");
    if (h.MovesProc < CHECK_MOVES_MIN || h.MovesProc > CHECK_MOVES_MAX)
        rule("moves " + std::to_string(h.MovesProc) + " outside " + std::to_string(CHECK_MOVES_MIN) + ".." + std::to_string(CHECK_MOVES_MAX));
    // The chance is per mille in spite of the field's name: 25 means 2.5 percent.
    if (h.BombPercent < 0 || h.BombPercent > 1000) rule("bomb chance outside 0..1000 per mille");
    if (h.Coin1Proc < 0 || h.Coin1Proc > 1000 || h.Coin2Proc < 0 || h.Coin2Proc > 1000) rule("coin chances outside 0..1000 per mille");
    if (h.ManaBottleGenPeriod < 0 || h.ManaBottleGenPeriod > 900) rule("mana bottle value outside 0..900");
    if (h.ShieldPercent || h.LaserPercent || h.GoldenPercent || h.FrozenPercent || h.PesticideProc ||
        h.Coin1GenPeriod || h.Coin2GenPeriod || h.FrozenGenPeriod)
        rule("fields that play never reads are not 0");
    // One message, however many of the reserved fields are set.
    for (int e : h.empty) if (e) { rule("reserved header fields are not 0"); break; }

    // ---- rooms ----
    if (h.RoomCrt > CHECK_START_ROOM_MAX) rule("start room " + std::to_string(h.RoomCrt) + " above " + std::to_string(CHECK_START_ROOM_MAX));
    for (int i = 0; i < h.RoomCount; ++i) {
        const auto& r = d.rooms[i];
        std::string at = "room " + std::to_string(i) + ": ";
        // -1 stands for no neighbour: with three rooms the next links are 1, 2, -1 and the
        // previous ones -1, 0, 1.
        int next = i + 1 < h.RoomCount ? i + 1 : -1, prev = i > 0 ? i - 1 : -1;
        if (r[ROOM_FIELD_NEXT] != next || r[ROOM_FIELD_PREV] != prev) rule(at + "the chain is not room order");
        if (next >= 0) {
            const auto& n = d.rooms[next];
            // Directions are 0 up, 1 left, 2 down and 3 right, so adding 2 modulo 4 gives the
            // opposite: 3 becomes 1.
            int dir = r[ROOM_FIELD_DIR_NEXT];
            // Room ranges exclude their far edge, so a room with x2 = 8 touches one that starts at
            // x = 8.
            bool touches = (dir == 3 && n[ROOM_FIELD_X] == r[ROOM_FIELD_X2]) || (dir == 1 && n[ROOM_FIELD_X2] == r[ROOM_FIELD_X]) ||
                           (dir == 2 && n[ROOM_FIELD_Y] == r[ROOM_FIELD_Y2]) || (dir == 0 && n[ROOM_FIELD_Y2] == r[ROOM_FIELD_Y]);
            // A shared edge coordinate is not enough; the rooms must also overlap along that edge.
            // With y from 0 to 5 in one room and from 5 to 9 in the other, the test 5 < 5 fails,
            // so rooms that meet at a corner are refused.
            bool side = (dir == 1 || dir == 3) ? (n[ROOM_FIELD_Y] < r[ROOM_FIELD_Y2] && r[ROOM_FIELD_Y] < n[ROOM_FIELD_Y2]) : (n[ROOM_FIELD_X] < r[ROOM_FIELD_X2] && r[ROOM_FIELD_X] < n[ROOM_FIELD_X2]);
            if (!touches || !side) rule(at + "the next room does not lie in direction " + std::to_string(dir));
            if (n[ROOM_FIELD_DIR_PREV] != (dir + 2) % 4) rule("room " + std::to_string(next) + ": direction back is not the opposite");
        } else if (r[ROOM_FIELD_DIR_NEXT] != -1) rule(at + "the last room has a next direction");
        if (prev < 0 && r[ROOM_FIELD_DIR_PREV] != -1) rule(at + "the first room has a previous direction");
        if (r[ROOM_FIELD_DX_PX_CELL] != CELL_PX || r[ROOM_FIELD_DY_PX_CELL] != CELL_PX || r[ROOM_FIELD_X_PX] != r[ROOM_FIELD_X] * CELL_PX || r[ROOM_FIELD_Y_PX] != r[ROOM_FIELD_Y] * CELL_PX ||
            r[ROOM_FIELD_DX_PX] != r[ROOM_FIELD_DX] * CELL_PX || r[ROOM_FIELD_DY_PX] != r[ROOM_FIELD_DY] * CELL_PX || r[ROOM_FIELD_X2_PX] != r[ROOM_FIELD_X2] * CELL_PX ||
            r[ROOM_FIELD_Y2_PX] != r[ROOM_FIELD_Y2] * CELL_PX)
            rule(at + "pixel fields are not the cells times 64");
        if (r[ROOM_FIELD_STATE] != (i == h.RoomCrt ? 1 : -1)) rule(at + "state is not 1 for the start room and -1 for the others");
        if (r[ROOM_FIELD_SCANNED] || r[ROOM_FIELD_EMPTY0] || r[ROOM_FIELD_EMPTY1]) rule(at + "mark and reserved fields are not 0");
        // Comparing with the earlier rooms covers each pair once, and the strict tests let rooms
        // share an edge.
        for (int j = 0; j < i; ++j) {
            const auto& o = d.rooms[j];
            if (r[ROOM_FIELD_X] < o[ROOM_FIELD_X2] && o[ROOM_FIELD_X] < r[ROOM_FIELD_X2] && r[ROOM_FIELD_Y] < o[ROOM_FIELD_Y2] && o[ROOM_FIELD_Y] < r[ROOM_FIELD_Y2])
                rule(at + "overlaps room " + std::to_string(j));
        }
        // Keeps the first offending cell; once it is set both loops end, so a room gives one
        // message. Doors are void cells and may therefore sit in the ring.
        std::string edge;
        for (int y = r[ROOM_FIELD_Y]; y < r[ROOM_FIELD_Y2] && edge.empty(); ++y)
            for (int x = r[ROOM_FIELD_X]; x < r[ROOM_FIELD_X2] && edge.empty(); ++x) {
                bool ring = x == r[ROOM_FIELD_X] || y == r[ROOM_FIELD_Y] || x == r[ROOM_FIELD_X2] - 1 || y == r[ROOM_FIELD_Y2] - 1;
                if (ring && !v.At(x, y).void_) edge = Cell(x, y);
            }
        if (!edge.empty()) rule(at + "field cell " + edge + " on its edge: the border needs a void ring");
    }

    // ---- colour sets ----
    std::vector<int> used(h.ProbSetCount, 0);
    for (const auto& r : d.rooms) used[r[ROOM_FIELD_SET]] = 1;
    // autospawn is a set index and a negative value means no spawn, so 0 is a real use of set 0.
    for (const LevelDataCell& c : d.cells)
        if (c.autospawn >= 0) used[c.autospawn] = 1;
    for (int s = 0; s < h.ProbSetCount; ++s) {
        const auto& w = d.weights[s];
        std::string at = "colour set " + std::to_string(s) + ": ";
        if (!used[s]) rule(at + "no room and no spawn cell uses it");
        int gems = 0;
        for (int k = 0; k < PROBSET_KINDS; ++k) {
            if (w[k] < 0 || w[k] > CHECK_WEIGHT_MAX) rule(at + "weight of kind " + std::to_string(k) + " outside 0.." + std::to_string(CHECK_WEIGHT_MAX));
            // Kinds 23 and 31 may be placed in a cell but are refused here.
            if (w[k] > 0 && !SET_KINDS.count(k)) rule(at + "kind " + std::to_string(k) + " cannot fall from a set");
            // Counts colours, not weight: gems weighted 1, 1 and 98 are three colours, which meets
            // the minimum.
            gems += IsGem(k) && w[k] > 0;
        }
        if (gems < CHECK_COLOURS_MIN) rule(at + std::to_string(gems) + " gem colours, at least " + std::to_string(CHECK_COLOURS_MIN) + " are needed to match");
    }

    // ---- cells ----
    std::vector<int> auto_sp = LevelText_AutoSpawns(d);
    std::set<int> key_colours, portal_colours;
    // Estimated effort per room, gathered in the cell pass and summed later for the move and time
    // budgets.
    std::vector<int> room_work(h.RoomCount, 0);
    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) {
            const LevelDataCell& c = v.At(x, y);
            const std::string at = "cell " + Cell(x, y) + ": ";
            // Worked out from the rectangles, -1 for none, and then compared with the cell's own
            // id. It also indexes d.rooms and room_work below, which relies on a room's id being
            // its position.
            int room = -1;
            for (const auto& r : d.rooms)
                if (x >= r[ROOM_FIELD_X] && x < r[ROOM_FIELD_X2] && y >= r[ROOM_FIELD_Y] && y < r[ROOM_FIELD_Y2]) room = r[ROOM_FIELD_ID];
            if (c.room_id != room) rule(at + "room id " + std::to_string(c.room_id) + ", its room is " + std::to_string(room));
            if (c.bg_initial != c.background) rule(at + "starting tile level differs from the tile level");
            if (c.bottom_line != 0) rule(at + "exit kind " + std::to_string(c.bottom_line) + " set (exits come from the board's shape)");
            // Compares whether the cell spawns, not from what: a spawn cell may use another set
            // than its room's.
            if ((c.autospawn >= 0) != (auto_sp[(size_t)y * dx + x] >= 0))
                rule(at + (c.autospawn >= 0 ? "spawns, but is not the top of a run of field cells"
                                            : "tops a run of field cells but does not spawn"));
            // Void cells, doors among them, leave through the continue at the end of this block,
            // so the rules after it can take a field cell for granted.
            if (c.void_) {
                if (c.background || c.color || c.locks || c.frozen || c.bomb || c.proxy || c.fow || c.portal_data)
                    rule(at + "a void cell with a tile, piece or cover");
                if (c.door_data & 0xFF) {
                    const int target = Door_TargetRoom(c.door_data);
                    if (room < 0) rule(at + "a door outside every room");
                    else if (target == room) rule(at + "a door into its own room");
                    bool next_to_field = false;
                    // In is asked first because a door may lie on the board's edge, where one of
                    // the four neighbours does not exist.
                    for (auto [ox, oy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                        if (v.In(x + ox, y + oy) && !v.At(x + ox, y + oy).void_ && v.At(x + ox, y + oy).room_id == room)
                            next_to_field = true;
                    if (!next_to_field) rule(at + "a door with no field cell of its room beside it");
                }
                continue;
            }
            if (c.door_data) rule(at + "door data on a field cell");
            if (c.background < 0 || c.background > 2) rule(at + "tile level " + std::to_string(c.background) + " cannot be drawn (0..2)");
            if (c.background > 0 && room >= 0) {
                room_work[room] += c.background;
                const auto& r = d.rooms[room];
                // Tests the rectangle before reading the cell, so the runs below stop at the
                // room's border as well as at void cells.
                auto field = [&](int xx, int yy) { return xx >= r[ROOM_FIELD_X] && xx < r[ROOM_FIELD_X2] && yy >= r[ROOM_FIELD_Y] && yy < r[ROOM_FIELD_Y2] && !v.At(xx, yy).void_; };
                // Lengths of the runs of field cells through this one, itself included. In a
                // pocket two wide and two high both are 2 and the tile fails. Pieces and covers
                // play no part, just the shape of the room.
                int hl = 1, vl = 1;
                for (int s = 1; field(x + s, y); ++s) ++hl;
                for (int s = 1; field(x - s, y); ++s) ++hl;
                for (int s = 1; field(x, y + s); ++s) ++vl;
                for (int s = 1; field(x, y - s); ++s) ++vl;
                if (hl < 3 && vl < 3) rule(at + "a tile no line of three can cover");
            }
            if (c.portal_data) {
                // The low byte is the portal mark and the bits above it are the colour: 769 is 3 *
                // 256 + 1, a locked portal of colour 3.
                int col = c.portal_data >> 8;
                if ((c.portal_data & 0xFF) != 1 || col < 1 || col > KEY_COLOURS) rule(at + "portal data " + std::to_string(c.portal_data));
                portal_colours.insert(col);
                // A locked portal is the one kind of field cell that has to be empty; the branch
                // after this demands a piece in the others.
                if (c.color) rule(at + "a piece inside a locked portal");
            } else if (c.color <= 0) {
                rule(at + "a field cell without a piece");
            }
            if (c.color > 0 && !CELL_KINDS.count(c.color)) rule(at + "piece kind " + std::to_string(c.color) + " is not placed by levels");
            if (IsGem(c.color) && room >= 0 && d.weights[d.rooms[room][ROOM_FIELD_SET]][c.color] <= 0)
                rule(at + "gem kind " + std::to_string(c.color) + " is not in its room's colour set");
            if ((c.locks || c.bomb) && !IsGem(c.color)) rule(at + "chains or a bomb on a piece that is not a gem");
            if (c.frozen && !(IsGem(c.color) || c.color == PIECE_BDP || c.color == PIECE_COIN1 || c.color == PIECE_COIN2))
                rule(at + "frost on a piece that cannot thaw");
            if (c.frozen > 2) rule(at + "more than two frost hits");
            if (c.proxy > 2) rule(at + "a box of more than two levels");
            // Counter 0 marks a plain box, whose frame must lie in the range LevelText_BoxFrame
            // yields. A positive counter marks a locking box, for which frame 0 is valid too.
            if (c.proxy && c.proxy_counter == 0 && (c.proxy_frame < 1 || c.proxy_frame > 6)) rule(at + "plain box frame outside 1..6");
            if (c.proxy && c.proxy_counter > 0 && (c.proxy_counter > 9 || c.proxy_frame > 7)) rule(at + "locking box counter or frame");
            if (!c.proxy && (c.proxy_counter || c.proxy_frame || c.proxy_color)) rule(at + "box details without a box");
            if (c.proxy && c.fow) rule(at + "box and fog together");
            // Adds to the tile layers counted above: a chained gem under a box of two levels gives
            // 1 + 2 = 3 more.
            if (room >= 0) room_work[room] += c.proxy + c.proxy_counter + c.locks + c.frozen;
            if (c.color == PIECE_BDP) {
                int t = c.bdp_type;
                bool ok = t == ITEM_KIND_HAMMER || t == ITEM_KIND_MANA || t == ITEM_KIND_MONEY || t == ITEM_KIND_KEY || t == ITEM_KIND_AMULET ||
                          (t >= SEED_FIRST && t <= SEED_LAST);
                if (!ok) rule(at + "item type " + std::to_string(t) + " (levels bring down 5, 10, 11, 20, 30 or seeds 97..112)");
                if (t == ITEM_KIND_KEY) {
                    if (c.key_type < 1 || c.key_type > KEY_COLOURS) rule(at + "key colour " + std::to_string(c.key_type));
                    key_colours.insert(c.key_type);
                } else if (c.key_type) rule(at + "key colour on an item that is not a key");
                // An item leaves through the bottom row or from above a void, door or locked
                // portal cell. The row is tested first so that y + 1 stays on the board.
                bool exit = y == dy - 1;
                if (!exit) {
                    const LevelDataCell& b = v.At(x, y + 1);
                    exit = b.void_ || (b.door_data & 0xFF) || (b.portal_data & 0xFF) == 1;
                }
                if (exit) rule(at + "an item that starts on an exit is collected at once");
                // An item counts as three units of work, wherever it starts.
                if (room >= 0) room_work[room] += 3;
            } else if (c.bdp_type || c.key_type) rule(at + "item fields on a piece that is not an item");
            // LevelText_Build writes the same four constants for this piece, so builder and rule
            // have to change together.
            if (c.color == PIECE_STOMPER &&
                (c.spelldata_state != STOMPER_STATE || c.spelldata_force != STOMPER_FORCE ||
                 c.spelldata_counter != STOMPER_COUNTER || c.spelldata_timer != STOMPER_TIMER))
                rule(at + "a stomper box without its start values");
            if (c.color != PIECE_STOMPER && (c.spelldata_state || c.spelldata_force || c.spelldata_counter || c.spelldata_timer))
                rule(at + "spell data on a piece");
            if (c.laser || c.golden || c.empty15 || c.empty16 || c.empty17) rule(at + "reserved cell fields are not 0");
        }
    // Colours are compared as sets, so one key satisfies the rule for several portals of its
    // colour.
    for (int col : portal_colours)
        if (!key_colours.count(col)) rule("portal colour " + std::to_string(col) + " has no key to open it");
    for (int col : key_colours)
        if (!portal_colours.count(col)) rule("key colour " + std::to_string(col) + " opens no portal");

    // ---- doors: every room can be reached from the start room ----
    std::vector<int> seen(h.RoomCount, 0);
    // Rooms still to be walked through. seen is set when a room goes on this list, not when it
    // comes off, so two doors into the same room do not add it twice.
    std::vector<int> todo = {h.RoomCrt};
    seen[h.RoomCrt] = 1;
    while (!todo.empty()) {
        int r = todo.back();
        todo.pop_back();
        for (const LevelDataCell& c : d.cells)
            if (c.room_id == r && c.void_ && (c.door_data & 0xFF)) {
                const int t = Door_TargetRoom(c.door_data);
                if (t < h.RoomCount && !seen[t]) { seen[t] = 1; todo.push_back(t); }
            }
    }
    for (int r = 0; r < h.RoomCount; ++r)
        if (!seen[r]) rule("room " + std::to_string(r) + " cannot be reached through the doors");

    // ---- play: something to do, a move to start with, a budget that fits ----
    int layers = LevelCheck_TileLayers(d);
    if (layers == 0) rule("no snow or ice tile: the level would be won at once");
    for (int r = 0; r < h.RoomCount; ++r) {
        bool has_goal = false;
        for (const LevelDataCell& c : d.cells)
            if (c.room_id == r && !c.void_ && (c.background > 0 || c.color == PIECE_BDP)) has_goal = true;
        if (!has_goal) rule("room " + std::to_string(r) + " has neither tiles nor items");
        // This and the move test judge the opening board alone, before a piece falls or a box
        // opens.
        std::string line = LevelCheck_ReadyLine(d, r);
        if (!line.empty()) rule("room " + std::to_string(r) + ": a ready-made line at " + line);
        if (!LevelCheck_HasMove(d, r)) rule("room " + std::to_string(r) + ": no move at the start");
    }
    int work = 0;
    for (int w : room_work) work += w;
    // Rounds up, taking six units of work per move: 13 units need (13 + 5) / 6 = 3 moves.
    int need_moves = (work + 5) / 6;
    if (h.MovesProc < need_moves)
        rule("moves " + std::to_string(h.MovesProc) + " for " + std::to_string(work) + " layers of work: at least " + std::to_string(need_moves));
    if (h.time / 1000 < work)
        rule("time " + std::to_string(h.time / 1000) + " s for " + std::to_string(work) + " layers of work: at least one second each");

    // ---- tiles that can be drawn ----
    if (!tiles_text.empty()) {
        // A set, so a name wanted by many cells is looked up and reported once.
        std::set<std::string> need;
        // Gems that can fall are needed as well as placed ones, since a colour may first appear
        // through a spawn.
        for (int s = 0; s < h.ProbSetCount; ++s)
            for (int k = GEM_FIRST; k <= GEM_LAST; ++k)
                if (d.weights[s][k] > 0) need.insert("gem" + std::to_string(k - 1));
        for (const LevelDataCell& c : d.cells) {
            // Tile names count gems from 0, so kind 1 is gem0 and kind 14 is gem13. Keys keep
            // their own number, which starts at 1.
            if (IsGem(c.color)) need.insert("gem" + std::to_string(c.color - 1));
            if (c.color == PIECE_BDP && c.bdp_type == ITEM_KIND_KEY && c.key_type >= 1) need.insert("key" + std::to_string(c.key_type));
            if (c.color == PIECE_BDP && c.bdp_type >= SEED_FIRST && c.bdp_type <= SEED_LAST)
                need.insert("seed" + std::to_string(c.bdp_type - SEED_FIRST));
        }
        for (const std::string& key : need) {
            Tile t;
            if (!Tile::Read_Info_File(tiles_text, key, -1, &t)) rule("tile table has no entry \"" + key + "\"");
        }
    }
    return bad;
}
