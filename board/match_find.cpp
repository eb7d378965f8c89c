// board/match_find.cpp — the match finder: from one start cell, every cell of the connected group of
// lines of at least Match_MinLength pieces of one colour; crossing lines join (L, T, crosses, chains
// of lines). A player's scan lets rainbows stand for any colour; the cascade scan does not.
#include "board/board_play.h"

#include <algorithm>

int   Match_MinLength = 3;
Point Match_List[MATCH_CELLS];
int   Match_Count = 0;
Point Match_ArmFwd[MATCH_CELLS], Match_ArmBack[MATCH_CELLS];
int   Match_ArmFwdCount = 0, Match_ArmBackCount = 0;
int   Match_ArmFwdColor = 0, Match_ArmBackColor = 0;
int   Match_GroupColor = 0;
int   Match_ByPlayer = 0;
int   Match_NoScore = -1;
int   Match_VertCount = 0, Match_HorizCount = 0;
int   Match_LastPlayerSize = 0;

namespace {

// The scratch holds one entry per cell, index x + y * Table_DX. A find used to clear all of them;
// instead every entry carries the number of the find that last wrote it, and an entry of an older
// find reads as clear. A find on a full 150 x 150 board thus costs what its group costs, not 22500
// clears, and the cascade scan of a big room stays cheap.
MatchScratchCell Scratch[MATCH_CELLS];
unsigned         ScratchGen[MATCH_CELLS];
unsigned         ScratchCurrent = 1;

int ScratchIndex(int x, int y) { return x + y * Table_DX; }

MatchScratchCell& ScratchWrite(int x, int y)
{
    const int i = ScratchIndex(x, y);
    if (ScratchGen[i] != ScratchCurrent) {
        ScratchGen[i] = ScratchCurrent;
        Scratch[i] = MatchScratchCell{};
    }
    return Scratch[i];
}

MatchScratchCell ScratchRead(int x, int y)
{
    const int i = ScratchIndex(x, y);
    return ScratchGen[i] == ScratchCurrent ? Scratch[i] : MatchScratchCell{};
}

int RoomStateOf(const Table_cell* c)
{
    // a room id the room table does not hold (a bad file) closes the cell instead of reading
    // outside the table
    if (c->room_id < 0 || c->room_id >= Rooms_Count || c->room_id >= ROOMS_MAX) return -1;
    const Room* r = Rooms_Table[c->room_id].get();
    return r ? r->state : -1;
}

bool CellClosed(const Table_cell* c)
{
    return c->void_ != 0 || c->proxy != 0 || (c->door_data & 0xFF) != 0 || (c->portal_data & 0xFF) == 1;
}

// kinds that never take part in a line
bool KindBreaksLine(const Piece* p)
{
    switch (p->color) {
    case PIECE_SNOWBALL: case PIECE_BDP: case PIECE_MANA_BOTTLE: case PIECE_COIN1: case PIECE_COIN2:
    case PIECE_TIMED_MANA: case PIECE_TIMED_COIN1: case PIECE_TIMED_COIN2: case PIECE_BDP_TYPE20:
    case PIECE_STOMPER:
        return true;
    default:
        return p->bdp_type > 0;
    }
}

void AppendArm(int count, const Point* arm, bool vertical)
{
    for (int i = 0; i < count; ++i) Match_List[Match_Count++] = arm[i];
    if (vertical) Match_VertCount += count;
    else Match_HorizCount += count;
}

// One line scan from a group cell; appends the line when it is long enough. True when it did.
bool ScanAndAppend(int x, int y, int axis)
{
    Match_ScanLine(x, y, axis);
    if (Match_ArmFwdCount < Match_MinLength - 1) return false;
    AppendArm(Match_ArmFwdCount, Match_ArmFwd, axis == MATCH_AXIS_VERT);
    return true;
}

} // namespace

MatchScratchCell Match_ScratchAt(int x, int y)
{
    if (!Table_InBounds(x, y)) return MatchScratchCell{};
    return ScratchRead(x, y);
}

void Match_ResetScratch()
{
    if (++ScratchCurrent == 0) {            // the stamp wrapped: clear for real once
        std::fill(std::begin(ScratchGen), std::end(ScratchGen), 0u);
        ScratchCurrent = 1;
    }
    Match_Count = 0;
    Match_NoScore = -1;
}

int Match_CanStart(int x, int y, int by_player, int skip_chained)
{
    Match_Count = 0;
    if (!Table_InBounds(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    if (CellClosed(c) || RoomStateOf(c) != 1) return 0;
    const Piece* p = c->piece_id.get();
    if (!p) return 0;
    if (p->bdp_type != 0 || p->falling != 0 || p->swap_state != 0) return 0;
    if (skip_chained == 1 && p->shields_count > 0) return 0;
    if (p->color == PIECE_SNOWBALL || p->color == PIECE_BDP_TYPE20) return 0;
    if (!by_player && p->color == PIECE_RAINBOW) return 0;
    return 1;
}

int Match_VisitCell(int x, int y, int arm, int axis)
{
    if (!Table_InBounds(x, y)) return -1;
    const Table_cell* c = Table[x][y];
    if (CellClosed(c) || RoomStateOf(c) != 1) return -1;
    if (ScratchRead(x, y).flags & axis) return -1;
    const Piece* p = c->piece_id.get();
    if (!p) return -1;
    if (p->falling != 0 || p->swap_state != 0) return -1;
    if (KindBreaksLine(p) || p->frozen > 0) return -1;

    int& arm_color = arm == 1 ? Match_ArmFwdColor : Match_ArmBackColor;
    int tested;
    if (arm_color == PIECE_RAINBOW && Match_ByPlayer) {
        arm_color = p->color;
        tested = p->color;
    } else {
        const bool joker = p->color == PIECE_RAINBOW && Match_ByPlayer;
        if (!joker && p->color != arm_color) return -1;
        tested = arm_color;
    }

    MatchScratchCell& s = ScratchWrite(x, y);
    if (s.color == -1 || (s.color == PIECE_RAINBOW && Match_ByPlayer)) s.color = tested;
    else if (s.color != tested) return -1;

    // a cell that a scan of the other axis already reached is passed over without being counted
    if (s.flags == 0) {
        if (arm == 1) Match_ArmFwd[Match_ArmFwdCount++] = Point{x, y};
        else Match_ArmBack[Match_ArmBackCount++] = Point{x, y};
    }
    s.flags |= axis;
    return 1;
}

void Match_ScanLine(int x, int y, int axis)
{
    const int dx = axis == MATCH_AXIS_HORIZ ? 1 : 0;
    const int dy = axis == MATCH_AXIS_VERT ? 1 : 0;
    Match_ArmFwdCount = Match_ArmBackCount = 0;
    Match_ArmFwdColor = Match_ArmBackColor = ScratchRead(x, y).color;
    for (int k = 1; Match_VisitCell(x + k * dx, y + k * dy, 1, axis) == 1; ++k) {}
    for (int k = 1; Match_VisitCell(x - k * dx, y - k * dy, 2, axis) == 1; ++k) {}

    const bool one_colour = Match_ArmFwdColor == Match_ArmBackColor || Match_ArmFwdColor == PIECE_RAINBOW
                            || Match_ArmBackColor == PIECE_RAINBOW;
    if (!one_colour) {
        // a joker origin whose arms took two colours: each arm counts alone
        if (Match_ArmFwdCount < Match_MinLength - 1) Match_ArmFwdCount = 0;
        if (Match_ArmBackCount < Match_MinLength - 1) return;
    }
    for (int i = 0; i < Match_ArmBackCount; ++i) Match_ArmFwd[Match_ArmFwdCount++] = Match_ArmBack[i];
}

void Match_FindFrom(int x, int y, int by_player, int skip_chained)
{
    if (!Match_CanStart(x, y, by_player, skip_chained)) return;
    const Piece* start = Table[x][y]->piece_id.get();
    Match_ByPlayer = by_player;
    Match_GroupColor = start->color;
    Match_ResetScratch();

    Match_List[0] = Point{x, y};
    Match_Count = 1;
    Match_VertCount = Match_HorizCount = 1;
    MatchScratchCell& s = ScratchWrite(x, y);
    s.flags = MATCH_AXIS_VERT | MATCH_AXIS_HORIZ;
    s.color = Match_GroupColor;

    ScanAndAppend(x, y, MATCH_AXIS_VERT);
    ScanAndAppend(x, y, MATCH_AXIS_HORIZ);
    if (Match_Count < Match_MinLength) return;

    // grow: each pass scans, from the entries present when it began, the axes they were not yet
    // reached on, until a pass adds nothing
    for (bool added = true; added;) {
        added = false;
        const int n = Match_Count;
        for (int i = 0; i < n; ++i) {
            const Point e = Match_List[i];
            const int flags = ScratchRead(e.x, e.y).flags;
            if (!(flags & MATCH_AXIS_VERT) && ScanAndAppend(e.x, e.y, MATCH_AXIS_VERT)) added = true;
            if (!(flags & MATCH_AXIS_HORIZ) && ScanAndAppend(e.x, e.y, MATCH_AXIS_HORIZ)) added = true;
        }
    }

    for (int i = 0; i < Match_Count; ++i) {
        const Piece* p = Table[Match_List[i].x][Match_List[i].y]->piece_id.get();
        if (p && p->color == PIECE_SCORELESS) Match_NoScore = 1;
    }
    if (by_player) Match_LastPlayerSize = Match_Count;
}

int Match_ScanPeriod()
{
    int n = 128;
    if (Room_crt_obj) n = std::min(2 * (Room_crt_obj->dx_cells + Room_crt_obj->dy_cells), 128);
    float f = 1.0f;
    if (Avg_FPS >= 56) f = 0.05f;
    else if (Avg_FPS >= 51) f = 0.2f;
    return std::max((int)((float)n * f), 1);
}

void Match_ScanRoom()
{
    if (!Room_crt_obj || Room_crt < 0) return;
    if (Frame_Counter % Match_ScanPeriod() != 0) return;
    const Room& r = *Room_crt_obj;
    const int x0 = std::max(r.x_cell, 0), x1 = std::min(r.x2_cell, Table_DX);
    const int y0 = std::max(r.y_cell, 0), y1 = std::min(r.y2_cell, Table_DY);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Table_cell* c = Table[x][y];
            if (c->void_ || c->proxy || (c->door_data & 0xFF) || (c->portal_data & 0xFF)) continue;
            Match_FindFrom(x, y, 0, 0);
            Match_Resolve();
        }
}
