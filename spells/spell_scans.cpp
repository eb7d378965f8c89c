// spells/spell_scans.cpp — the target scans of the board that the spells and the wizards use to
// know whether chained pieces, fog or boxes are there, and where the nearest one lies. The
// counters live for one frame: the level check clears them and the piece drawing recounts the
// chains before the interface reads them.
#include "spells/spells.h"

#include <cstdint>

#include "board/board.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "spells/spells_local.h"

int Chains_Scan_Total = 0, Some_Chains_in_That_Room = 0;
int Some_ProxyFog_in_That_Level = 0, ProxyFog_Count_Active = 0;
int Chain_Nearest_X = CHAIN_NEAREST_NONE, Chain_Nearest_Y = CHAIN_NEAREST_NONE;
int ProxyFog_Nearest_X = PROXYFOG_NEAREST_NONE, ProxyFog_Nearest_Y = PROXYFOG_NEAREST_NONE;

namespace {
inline constexpr float FOG_TARGET_WEIGHT = 10.0f;   // thinner fog is no target

struct ScanArea { int x0 = 0, y0 = 0, x1 = 0, y1 = 0; };

ScanArea AreaOf(int scope)
{
    ScanArea a;
    if (scope == 0) {
        if (!Room_crt_obj) return a;
        a = {Room_crt_obj->x_cell, Room_crt_obj->y_cell, Room_crt_obj->x2_cell, Room_crt_obj->y2_cell};
    } else {
        a = {0, 0, Table_DX, Table_DY};
    }
    a.x0 = std::max(a.x0, 0);
    a.y0 = std::max(a.y0, 0);
    a.x1 = std::min(a.x1, Table_DX);
    a.y1 = std::min(a.y1, Table_DY);
    return a;
}

// Walks the area column by column; `hit` says whether a cell counts. Each counted cell's centre
// (board pixels) becomes the nearest when it lies closer to the game zone's centre, both taken
// in the scrolled view. every 0: a column stops at its first hit.
template <class Hit>
int Scan(int scope, int every, int* near_x, int* near_y, Hit hit)
{
    const ScanArea a = AreaOf(scope);
    const int64_t zx = GameZone_X + gamezone_dx / 2, zy = GameZone_Y + gamezone_dy / 2;
    int found = 0;
    int64_t best = -1;
    for (int x = a.x0; x < a.x1; ++x)
        for (int y = a.y0; y < a.y1; ++y) {
            const Table_cell* c = Table[x][y];
            if (c->void_ || !hit(x, y, c)) continue;
            found = 1;
            const int px = Table_X0 + Cell_HalfDX + x * Cell_DX, py = Table_Y0 + Cell_HalfDY + y * Cell_DY;
            const int64_t dx = px - Screen_X - zx, dy = py - Screen_Y - zy;
            const int64_t d = dx * dx + dy * dy;
            if (best < 0 || d < best) {
                best = d;
                *near_x = px;
                *near_y = py;
            }
            if (every == 0) break;
        }
    return found;
}
} // namespace

int Board_FindChains(int scope, int every)
{
    Chain_Nearest_X = Chain_Nearest_Y = CHAIN_NEAREST_NONE;
    Some_Chains_in_That_Room = 0;
    return Scan(scope, every, &Chain_Nearest_X, &Chain_Nearest_Y, [](int, int, const Table_cell* c) {
        if (!c->piece_id || c->piece_id->shields_count == 0) return false;
        ++Chains_Scan_Total;
        ++Some_Chains_in_That_Room;
        return true;
    });
}

int Board_FindFogOrProxy(int scope, int every)
{
    if (!level_is_running) return 0;
    ProxyFog_Nearest_X = ProxyFog_Nearest_Y = PROXYFOG_NEAREST_NONE;
    return Scan(scope, every, &ProxyFog_Nearest_X, &ProxyFog_Nearest_Y, [](int, int, const Table_cell* c) {
        if (c->proxy == 0 && !(c->fow > 0 && c->Fow_weight >= FOG_TARGET_WEIGHT)) return false;
        ++Some_ProxyFog_in_That_Level;
        if (c->room_id >= 0 && c->room_id < ROOMS_MAX && Rooms_Table[c->room_id] && Rooms_Table[c->room_id]->state == 1)
            ++ProxyFog_Count_Active;
        return true;
    });
}

void Spells_ScanTargets()
{
    Chains_Scan_Total = 0;
    Board_FindChains(1, 0);
    Board_FindFogOrProxy(0, 0);
}
