// tools/scenemaker/objects.h — scene objects as the maker makes them: each starts with exactly
// what the game's script reader assumes of a key it does not find, so the game's script writer
// writes only what the description asks for, and the script reads back as written.
// Build tool only.
#pragma once

#include <string>

#include "scenes/hog.h"
#include "tools/scenemaker/describe.h"

namespace maker {

HOGObj* NewObject(int id, const std::string& name, const std::string& img, float x, float y, int z);
// After the fields are set: the "_orig" copies and the derived flags the reader would compute.
void    Settle(HOGObj& o);
// Sets a script key of an "object" line on the object; false for a key the maker does not know.
bool    SetKey(HOGObj& o, const std::string& key, const std::string& value);

}  // namespace maker
