// platform/plat_pack.cpp — the registry of embedded files: a name -> bytes table filled at start-up
// from the packed table (PlatPack_Builtin) and by tests. Names are exact and case-sensitive.
#include "platform/plat_file.h"

#include <map>

namespace {

// One entry per name; the entry's name points at the map key, so it lives as long as the entry.
std::map<std::string, PlatPackEntry>& PackTable()
{
    static std::map<std::string, PlatPackEntry> table;
    return table;
}

} // namespace

bool PlatPack_Register(const char* name, const uint8_t* data, size_t size)
{
    if (name == nullptr || (data == nullptr && size > 0)) return false;
    auto [it, added] = PackTable().try_emplace(name, PlatPackEntry{nullptr, data, size});
    if (!added) return false;                       // the first registration of a name wins
    it->second.name = it->first.c_str();
    return true;
}

const PlatPackEntry* PlatPack_Find(const std::string& name)
{
    auto it = PackTable().find(name);
    return it == PackTable().end() ? nullptr : &it->second;
}

size_t PlatPack_Count()
{
    return PackTable().size();
}

void PlatPack_Clear()
{
    PackTable().clear();
}
