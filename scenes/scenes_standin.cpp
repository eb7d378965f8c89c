// scenes/scenes_standin.cpp — stand-ins for what the scenes still lack: the folders the game flow
// sets up and the saved mask of the scene buttons. Just enough for scenes to play; each says what it lacks and records its call.
#include "scenes/scenes.h"
#include "scenes/hog.h"

#include <algorithm>

#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"

namespace {
void Called(const std::string& call);
}

// ---- what the match save and the match lifecycle use ------------------------------------------
int Hog_Buttons_states = 0;
std::vector<std::string> Scenes_StandinCalls;

namespace {
inline constexpr size_t STANDIN_CALLS_MAX = 4096;   // the record keeps the first calls only
void Called(const std::string& call)
{
    if (Scenes_StandinCalls.size() < STANDIN_CALLS_MAX) Scenes_StandinCalls.push_back(call);
}
} // namespace

// Stand-in: lacks the scene buttons; keeps the mask.
void Hog_ApplyButtons(int mask)
{
    Hog_Buttons_states = mask;
    Called("Hog_ApplyButtons(" + std::to_string(mask) + ")");
}
// Stand-in: lacks the inventory folders; records the level's folder.
void Inv_SetupLevelFolder(int folder, int level_running)
{
    Called("Inv_SetupLevelFolder(" + std::to_string(folder) + "," +
                                  std::to_string(level_running) + ")");
}
// Stand-in: lacks the scene engine; the states the match keeps say which scenes were finished.
int Scene_IsCompleted(int scene) { return scene >= 0 && scene < HOG_SCENES && (Hog_state[scene] & 2) != 0; }

void Scenes_RecordCall(const std::string& call) { Called(call); }
