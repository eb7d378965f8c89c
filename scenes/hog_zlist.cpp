// scenes/hog_zlist.cpp — the drawable z-list every scene is drawn through: 128 levels of doubly
// linked drawables, drawn from level 127 to level 0 and, within a level, from tail to head.
// Broken links are fatal: a scene drawn from a corrupted list would show or free the wrong object.
#include "scenes/hog.h"

#include <cstdio>
#include <unordered_set>
#include <vector>

#include "core/core.h"

GObj* GObj_ZHeads[ZLIST_LEVELS] = {};
GObj* GObj_ZTails[ZLIST_LEVELS] = {};
#ifdef NDEBUG
bool  GObj_ValidateOn = false;
#else
bool  GObj_ValidateOn = true;
#endif

namespace {
constexpr int64_t DRAW_WATCHDOG_MS = 10000;     // one level drawing this long holds a link cycle
constexpr int64_t LIST_WATCHDOG_MS = 200;

bool InRange(int z) { return z >= 0 && z < ZLIST_LEVELS; }

std::string Identity(const GObj* o)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%p", static_cast<const void*>(o));
    return buf;
}
} // namespace

int GObj::Insert_ZList_Last()
{
    if (!InRange(z)) return 0;
    if (CheckAlreadyInList()) Remove_From_ZList();
    GObj* tail = GObj_ZTails[z];
    z_prev = tail;
    z_next = nullptr;
    if (tail) tail->z_next = this;
    GObj_ZTails[z] = this;
    if (!GObj_ZHeads[z]) GObj_ZHeads[z] = this;
    if (GObj_ValidateOn) ValidateList(z);
    return 0;
}

int GObj::Insert_ZList_First()
{
    if (!InRange(z)) return 0;
    if (CheckAlreadyInList()) Remove_From_ZList();
    GObj* head = GObj_ZHeads[z];
    z_next = head;
    z_prev = nullptr;
    if (head) head->z_prev = this;
    GObj_ZHeads[z] = this;
    if (!GObj_ZTails[z]) GObj_ZTails[z] = this;
    if (GObj_ValidateOn) ValidateList(z);
    return 0;
}

int GObj::Remove_From_ZList()
{
    if (!InRange(z)) return 0;
    if (z_prev && z_prev->z_next != this) {
        TxtOutLists();
        Core_Fatal("GObj.Remove_From_ZList(): my prev's next is not me!");
    }
    if (z_next && z_next->z_prev != this) {
        TxtOutLists();
        Core_Fatal("GObj.Remove_From_ZList(): my next's prev is not me!");
    }
    if (!z_prev && !z_next && GObj_ZHeads[z] != this && GObj_ZTails[z] != this) return 0;
    if (GObj_ZTails[z] == this) GObj_ZTails[z] = z_prev;
    if (GObj_ZHeads[z] == this) GObj_ZHeads[z] = z_next;
    if (z_next) z_next->z_prev = z_prev;
    if (z_prev) z_prev->z_next = z_next;
    z_prev = z_next = nullptr;
    if (GObj_ValidateOn) ValidateList(z);
    return 0;
}

int GObj::CheckAlreadyInList()
{
    // A drawable on a level outside the list's range is on no level.
    if (!InRange(z)) return 0;
    // A drawable with no links that is not a level's only one is on no level: no walk needed.
    if (!z_prev && !z_next && GObj_ZHeads[z] != this) return 0;
    for (const GObj* o = GObj_ZTails[z]; o; o = o->z_prev)
        if (o == this) return 1;
    for (const GObj* o = GObj_ZHeads[z]; o; o = o->z_next)
        if (o == this) return 1;
    return 0;
}

// Walks the level both ways: every drawable once in each direction, the two walks the mirror of
// each other. Linear in the level's length (a set, not the pairwise comparison of a long list).
int GObj::ValidateList(int z)
{
    if (!InRange(z)) return 1;
    if (!GObj_ZTails[z] && !GObj_ZHeads[z]) return 1;
    std::vector<const GObj*> back, fwd;
    std::unordered_set<const GObj*> seen;
    bool dup_back = false, dup_fwd = false;
    for (const GObj* o = GObj_ZTails[z]; o; o = o->z_prev) {
        dup_back = !seen.insert(o).second;
        back.push_back(o);
        if (dup_back) break;
    }
    seen.clear();
    for (const GObj* o = GObj_ZHeads[z]; o; o = o->z_next) {
        dup_fwd = !seen.insert(o).second;
        fwd.push_back(o);
        if (dup_fwd) break;
    }
    bool mismatch = back.size() != fwd.size();
    for (size_t k = 0; !mismatch && k < back.size(); ++k)
        mismatch = back[k] != fwd[fwd.size() - 1 - k];
    if (dup_back || dup_fwd || mismatch)
        Core_Fatal("GObj.ValidateList: Failed! -> lists not equal prev=" + std::to_string(back.size()) +
                   " next=" + std::to_string(fwd.size()));
    return 1;
}

int GObj::TxtOutLists()
{
    if (!InRange(z)) return 0;
    std::string out = "z=" + std::to_string(z) + " back:";
    int64_t start = Core_ClockMs64();
    for (GObj* o = GObj_ZTails[z]; o; o = o->z_prev) {
        out += " " + Identity(o);
        if (Core_ClockMs64() - start > LIST_WATCHDOG_MS) GObj_Dbg(o);
    }
    out += " fwd:";
    start = Core_ClockMs64();
    for (GObj* o = GObj_ZHeads[z]; o; o = o->z_next) {
        out += " " + Identity(o);
        if (Core_ClockMs64() - start > LIST_WATCHDOG_MS) GObj_Dbg(o);
    }
    Log_Debug(out);
    return 0;
}

std::string GObj::TypeToName(int type)
{
    switch (type) {
    case 100: return "Castle Elem";
    case 101: return "Castle Layer";
    case 102: return "Castle Blds Ghost";
    case 103: return "Water";
    case 104: return "Plant";
    case 105: return "Gfx Obj";
    case 106: return "Scenery";
    default:  return "Unknown type = " + std::to_string(type);
    }
}

int GObj::Draw()
{
    Core_Fatal("GObj.Draw: a drawable of kind " + TypeToName(obj_type) + " cannot draw itself");
}

int GObj_DrawAll()
{
    for (int z = ZLIST_LEVELS - 1; z >= 0; --z) {
        const int64_t start = Core_ClockMs64();
        for (GObj* o = GObj_ZTails[z]; o;) {
            GObj* prev = o->z_prev;         // drawing may unlink the drawable itself
            o->Draw();
            if (Core_ClockMs64() - start > DRAW_WATCHDOG_MS) GObj_Dbg(o);
            o = prev;
        }
    }
    return 0;
}

int GObj_ResetAll()
{
    for (int z = 0; z < ZLIST_LEVELS; ++z) {
        while (GObj_ZHeads[z]) GObj_ZHeads[z]->Remove_From_ZList();
        GObj_ZHeads[z] = nullptr;
        if (GObj_ZTails[z]) Core_Fatal("last obj not null");
        GObj_ZTails[z] = nullptr;
    }
    return 0;
}

void GObj_Dbg(GObj* obj)
{
    std::unordered_set<const GObj*> seen;
    std::string out;
    for (const GObj* o = obj; o && seen.insert(o).second; o = o->z_prev) out += " " + Identity(o);
    Log_Debug("GObj_Dbg:" + out);
    Core_Fatal("GObj_Dbg: sadly an infinite loop here");
}

int GObj_LevelCount(int z)
{
    if (!InRange(z)) return 0;
    int n = 0;
    for (const GObj* o = GObj_ZHeads[z]; o && n <= HOG_POOL_MAX * 3; o = o->z_next) ++n;
    return n;
}
